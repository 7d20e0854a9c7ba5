#include "b800/pc/host_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace b800::pc {

namespace {

constexpr char marker[] = ".$$$";
constexpr std::size_t unique_length = 6;
constexpr int name_attempts = 100;

std::string unique_suffix() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[unique_length] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's randomness the names are only less hard to guess: O_EXCL still
        // refuses whatever has been planted under one.
        const auto mix = static_cast<unsigned long>(::getpid()) * 2654435761UL +
                         static_cast<unsigned long>(::time(nullptr));
        for (std::size_t i = 0; i < unique_length; ++i) {
            random[i] = static_cast<unsigned char>(mix >> (i * 5));
        }
    }
    std::string suffix;
    for (const unsigned char r : random) {
        suffix += letters[r % (sizeof letters - 1)];
    }
    return suffix;
}

host_entry entry_of(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return info.st_nlink > 1 ? host_entry::linked_file : host_entry::file;
    }
    if (S_ISLNK(info.st_mode)) {
        return host_entry::symlink;
    }
    if (S_ISDIR(info.st_mode)) {
        return host_entry::folder;
    }
    if (S_ISFIFO(info.st_mode)) {
        return host_entry::pipe;
    }
    if (S_ISSOCK(info.st_mode)) {
        return host_entry::socket;
    }
    return host_entry::device;
}

host_entry entry_in(int folder, const std::string& name, struct stat& info) {
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return host_entry::missing;
    }
    return entry_of(info);
}

int retry_eintr(int (*call)(int), int fd) {
    while (call(fd) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// The extended attributes of `from` on the open file `to`. One the host will not set here
// (another file system, a security attribute of the system's) is left out.
void copy_attributes(const std::string& from, int to) {
    const ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
    if (size <= 0) {
        return;
    }
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t listed = ::llistxattr(from.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < listed;) {
        const char* name = names.data() + at;
        at += static_cast<ssize_t>(std::char_traits<char>::length(name)) + 1;
        const ssize_t length = ::lgetxattr(from.c_str(), name, nullptr, 0);
        if (length < 0) {
            continue;
        }
        std::vector<char> value(static_cast<std::size_t>(length));
        const ssize_t got = ::lgetxattr(from.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
        }
    }
}

bool unnamed_files_can_be_linked() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

} // namespace

host_entry host_entry_at(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? entry_of(info) : host_entry::missing;
}

bool replaceable(host_entry entry) {
    return entry == host_entry::missing || entry == host_entry::file;
}

int refusal_error(host_entry entry) {
    switch (entry) {
    case host_entry::symlink:
        return ELOOP;
    case host_entry::linked_file:
        return EMLINK;
    case host_entry::folder:
        return EISDIR;
    default:
        return EINVAL;
    }
}

mode_t created_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string replacement_prefix(const std::string& target) {
    return target + marker;
}

host_replacement::~host_replacement() {
    discard();
}

int host_replacement::begin(const std::string& target) {
    discard();
    target_ = target;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : target.substr(0, slash);
    base_ = slash == std::string::npos ? target : target.substr(slash + 1);
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        return errno;
    }
    remove_leftovers();
    // Unnamed, nothing can be planted where the file is, and a kill leaves nothing behind.
    if (unnamed_files_can_be_linked()) {
        fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    }
    for (int attempt = 0; fd_ < 0 && attempt < name_attempts; ++attempt) {
        const std::string name = base_ + marker + unique_suffix();
        fd_ = ::openat(folder_, name.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            name_ = name;
        } else if (errno != EEXIST) {
            return errno;
        }
    }
    if (fd_ < 0) {
        return EEXIST;
    }
    // Held while the file lives, so that no other save takes it for a killed one's.
    ::flock(fd_, LOCK_EX);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return errno;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return 0;
}

// A file of ours under the replacement names that no writer holds locked was left by a save
// that was killed between naming it and renaming it. Only a file named from the start (where
// the host has no unnamed files) is unlocked for a moment, between its creation and its lock;
// should it be removed then, its own save fails at the rename and the target stays whole.
void host_replacement::remove_leftovers() {
    const int listing = ::dup(folder_);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (dir == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    const std::string prefix = base_ + marker;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + unique_length ||
            name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const int fd = ::openat(folder_, name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat now {};
            if (::fstatat(folder_, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                now.st_ino == info.st_ino && now.st_dev == info.st_dev) {
                ::unlinkat(folder_, name.c_str(), 0);
            }
        }
        ::close(fd);
    }
    ::closedir(dir);
}

int host_replacement::complete() {
    struct stat info {};
    const host_entry entry = entry_in(folder_, base_, info);
    if (entry == host_entry::file) {
        if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
            // The owner only for a privileged user; the group where the user is in it.
            if (::fchown(fd_, info.st_uid, info.st_gid) != 0) {
                ::fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
            }
        }
        copy_attributes(target_, fd_);
        if (::fchmod(fd_, info.st_mode & 07777) != 0) {
            return errno;
        }
    } else if (entry == host_entry::missing) {
        if (::fchmod(fd_, created_file_mode()) != 0) {
            return errno;
        }
    } else {
        return refusal_error(entry);
    }
    return retry_eintr(::fsync, fd_);
}

int host_replacement::link_name() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        const std::string name = base_ + marker + unique_suffix();
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

bool host_replacement::still_ours() const {
    struct stat info {};
    return ::fstatat(folder_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           info.st_dev == device_ && info.st_ino == inode_;
}

int host_replacement::put_in_place() {
    struct stat info {};
    if (const host_entry entry = entry_in(folder_, base_, info); !replaceable(entry)) {
        return refusal_error(entry);
    }
    if (name_.empty()) {
        if (const int error = link_name(); error != 0) {
            return error;
        }
    }
    // In a folder others may write, the name could have been given to another file.
    if (!still_ours()) {
        name_.clear();
        return EEXIST;
    }
    if (::renameat(folder_, name_.c_str(), folder_, base_.c_str()) != 0) {
        return errno;
    }
    name_.clear(); // in place: no longer ours to remove
    return 0;
}

int host_replacement::sync_folder() {
    return retry_eintr(::fsync, folder_);
}

void host_replacement::discard() {
    if (!name_.empty() && still_ours()) {
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    name_.clear();
    for (int* fd : {&fd_, &folder_}) {
        if (*fd >= 0) {
            ::close(std::exchange(*fd, -1));
        }
    }
}

} // namespace b800::pc
