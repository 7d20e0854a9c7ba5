/*
 * Splits a file write into a preparation that may allocate and a later write that needs only fixed
 * buffers and system calls. prepare_last_write copies the paths into the target's arrays;
 * write_last_file then fills the temporary file, syncs it and renames it over the path, so a
 * reader finds either the old file or the complete new one. state_folder and link_target build
 * strings and belong to normal running.
 */
#include "b800/pc/last_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace b800::pc {

namespace {
bool copy_into(char (&to)[last_write_path_size], const std::string& from) {
    // Room is kept for the terminating zero, which the copy includes: 4095 characters fit, 4096 do
    // not.
    if (from.size() >= last_write_path_size) {
        return false;
    }
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

bool write_all(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        // A signal came before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool make_folder(const std::string& path) {
    // Starting at 1 skips the root slash: "/a/b" creates "/a", then "/a/b" once no slash is left.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}
} // namespace

bool prepare_last_write(const std::string& path, const std::string& link,
                        last_write_target& target) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    return copy_into(target.path, path) && copy_into(target.temp, path + ".$$$") &&
           copy_into(target.folder, folder) && copy_into(target.link, link);
}

bool write_last_file(const last_write_target& target, const void* data, std::size_t size) {
    const int fd = ::open(target.temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // The data must reach the disk before the rename, or a power loss could leave the final name
    // on an incomplete file.
    const bool written = write_all(fd, data, size) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(target.temp, target.path) != 0) {
        ::unlink(target.temp);
        return false;
    }
    const int folder = ::open(target.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // symlink refuses a name that exists, so the old link goes first.
    if (target.link[0] != '\0') {
        ::unlink(target.link);
        if (::symlink(target.path, target.link) != 0) {
            return false;
        }
    }
    return true;
}

void say_on_stderr(const char* text) {
    write_all(STDERR_FILENO, text, std::strlen(text));
}

std::string state_folder() {
    std::string base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.local/state";
    } else {
        return "";
    }
    const std::string folder = base + "/b800";
    return make_folder(folder) ? folder : "";
}

std::string link_target(const std::string& path) {
    char target[last_write_path_size];
    // readlink adds no terminating zero, so the returned length marks the end.
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) {
        return "";
    }
    return std::string(target, static_cast<std::size_t>(n));
}

} // namespace b800::pc
