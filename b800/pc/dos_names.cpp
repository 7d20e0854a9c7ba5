// Renaming and removing files.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "b800/pc/dos_paths_internal.h"

namespace b800 {

namespace {
// Sets the last error itself, so callers only pass the failure on. An empty name is refused before
// parsing, because parse_location would take it as the drive's current directory.
bool parse_name(const char* name, pc::dos_location& location) {
    int error = name == nullptr || name[0] == '\0' ? DOSERR_FILE_NOT_FOUND
                                                   : pc::parse_location(name, location);
    if (error == 0 && location.parts.empty()) {
        error = DOSERR_ACCESS_DENIED; // a drive's root cannot be renamed or removed
    }
    if (error != 0) {
        pc::set_dos_error(error);
    }
    return error == 0;
}

// The source and target of a rename on one drive, or false with the error set.
bool parse_pair(const char* from, const char* to, pc::dos_location& source,
                pc::dos_location& target) {
    // The source is checked first, so its error is the one reported when both names are bad.
    if (!parse_name(from, source) || !parse_name(to, target)) {
        return false;
    }
    if (source.drive != target.drive) {
        pc::set_dos_error(DOSERR_NOT_SAME_DEVICE);
        return false;
    }
    return true;
}
} // namespace

int dos_rename(const char* from, const char* to) {
    pc::dos_location source, target;
    if (!parse_pair(from, to, source, target)) {
        return -1;
    }
    // A retry runs the whole attempt again, resolving both names afresh. The drive check covers
    // both, since parse_pair has made sure they share it.
    bool renamed = pc::dos_request({pc::dos_op::rename, source.drive, true}, [&] {
        if (auto ready = pc::check_drive_ready(source.drive); !ready.ok()) {
            return ready;
        }
        std::string old_path = pc::resolve_host_path(source);
        std::string new_path = pc::resolve_host_path(target);
        struct stat info {};
        // lstat looks at a link itself, so one that leads nowhere can still be renamed.
        if (::lstat(old_path.c_str(), &info) != 0) {
            return pc::host_failure(errno, false);
        }
        // Names resolve without regard to case: with a.txt on the disk, renaming it to A.TXT finds
        // a.txt here and is refused.
        if (::lstat(new_path.c_str(), &info) == 0) {
            return pc::dos_fail(DOSERR_ACCESS_DENIED); // DOS never replaces a file by renaming
        }
        // The source was found just above, so ENOENT now points to the target's folder and becomes
        // "path not found".
        if (std::rename(old_path.c_str(), new_path.c_str()) != 0) {
            return pc::host_failure(errno, true, DOSERR_PATH_NOT_FOUND);
        }
        return pc::dos_ok();
    });
    return renamed ? 0 : -1;
}

int dos_remove(const char* name) {
    pc::dos_location location;
    if (!parse_name(name, location)) {
        return -1;
    }
    bool removed = pc::dos_request({pc::dos_op::remove, location.drive, true}, [&] {
        if (auto ready = pc::check_drive_ready(location.drive); !ready.ok()) {
            return ready;
        }
        std::string path = pc::resolve_host_path(location);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            return pc::host_failure(errno, false);
        }
        // A link to a folder is no folder to lstat, so it passes and unlink takes away only the
        // link.
        if (S_ISDIR(info.st_mode)) {
            return pc::dos_fail(DOSERR_ACCESS_DENIED);
        }
        if (::unlink(path.c_str()) != 0) {
            return pc::host_failure(errno, true);
        }
        return pc::dos_ok();
    });
    return removed ? 0 : -1;
}

} // namespace b800
