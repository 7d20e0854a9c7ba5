// The default drive, per-drive current directories and changing them.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "b800/pc/dos_paths_internal.h"

namespace b800 {

int dos_get_drive() {
    return pc::dos().current;
}

int dos_set_drive(int drive) {
    if (dos_drive_exists(drive)) {
        pc::dos().current = drive;
    }
    // The count comes back even when the drive was refused; dos_get_drive tells whether the
    // selection took effect.
    return pc::dos_drive_count;
}

bool dos_drive_exists(int drive) {
    // The range is tested first because `drive` indexes the drives array.
    return drive >= 0 && drive < pc::dos_drive_count && pc::dos().drives[drive].mapped;
}

int dos_get_cwd(int drive, char* directory, std::size_t size) {
    if (directory == nullptr || size == 0) {
        pc::set_dos_error(DOSERR_INVALID_DATA);
        return -1;
    }
    directory[0] = '\0';
    pc::dos_state& state = pc::dos();
    // Here 0 is the default drive, so 3 means C, index 2. A negative argument stays negative and
    // is refused by dos_drive_exists.
    int number = drive == 0 ? state.current : drive - 1;
    if (!dos_drive_exists(number)) {
        pc::set_dos_error(DOSERR_INVALID_DRIVE);
        return -1;
    }
    // The error is set directly instead of through dos_request, which keeps the handler out of it.
    if (!pc::check_drive_ready(number).ok()) {
        pc::set_dos_error(dos_error_for_critical(CE_NOT_READY));
        return -1;
    }
    std::string text;
    for (const auto& part : state.drives[number].cwd) {
        if (!text.empty()) {
            text += '\\';
        }
        text += part;
    }
    // Equality fails too, as the terminator needs a byte: "ART\PICS" has 8 characters and needs a
    // size of 9.
    if (text.size() >= size) {
        pc::set_dos_error(DOSERR_INVALID_DATA);
        return -1;
    }
    std::memcpy(directory, text.c_str(), text.size() + 1);
    return 0;
}

int dos_chdir(const char* path) {
    pc::dos_location location;
    if (path == nullptr || path[0] == '\0') {
        pc::set_dos_error(DOSERR_PATH_NOT_FOUND);
        return -1;
    }
    if (int error = pc::parse_location(path, location); error != 0) {
        pc::set_dos_error(error);
        return -1;
    }
    // The whole body runs again on a retry, so readiness and the directory are checked afresh.
    bool changed = pc::dos_request({pc::dos_op::chdir, location.drive, false}, [&] {
        if (auto ready = pc::check_drive_ready(location.drive); !ready.ok()) {
            return ready;
        }
        std::string host = pc::resolve_host_path(location);
        struct stat info {};
        if (::stat(host.c_str(), &info) != 0) {
            return pc::host_failure(errno, false, DOSERR_PATH_NOT_FOUND);
        }
        if (!S_ISDIR(info.st_mode)) {
            return pc::dos_fail(DOSERR_PATH_NOT_FOUND);
        }
        // Stored only once the host has confirmed a directory, so a failed change leaves the old
        // one in force.
        pc::dos().drives[location.drive].cwd = location.parts;
        return pc::dos_ok();
    });
    return changed ? 0 : -1;
}

} // namespace b800
