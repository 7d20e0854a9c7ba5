#pragma once
// Another user for the tests of shared folders: a child process that, when the tests run as
// root, drops to the unprivileged user nobody (uid and gid 65534), for whom a read-only folder
// really is read-only and whose files are not the tester's.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace b800::test {

inline constexpr uid_t nobody = 65534;

// True when the tests can act as another user.
inline bool can_be_another_user() {
    return ::geteuid() == 0;
}

// Runs `work` in a child as nobody (as the same user when the tests do not run as root). The
// child's exit status: 0 when `work` returned true, 1 when it returned false, 2 when the user
// could not be changed.
inline int as_nobody(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (can_be_another_user() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(2);
        }
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder every user may write to, with the sticky bit (as /tmp) or without it.
inline void make_shared_folder(const std::filesystem::path& folder, bool sticky) {
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), sticky ? 01777 : 0777);
}

} // namespace b800::test
