/*
 * Turns a DOS or host name into a drive with components, and those into a host path. Parsing uses
 * only the text and the drive table in the shared DOS state; resolving then looks at the disk and
 * may correct the case of components. The table must be built first, because parsing reads the
 * drives' roots and current directories from it. A root is kept both as a string, to build paths
 * from, and as components, to find the drive that holds a host path.
 */
#include "b800/pc/dos_paths_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>

#include "b800/pc/machine.h"

namespace b800::pc {

namespace {
// In a DOS name both '\' and '/' separate; in a host path only '/' does, since '\' may be
// part of a host name.
enum class path_kind { dos, host };

bool is_separator(char c, path_kind kind) {
    return c == '/' || (c == '\\' && kind == path_kind::dos);
}

// Works on ASCII letters alone, so the locale has no say and the bytes of a UTF-8 name stay as
// they are.
char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii_upper(x) == ascii_upper(y);
           });
}

// Applies the components of `path` to `parts`: empty ones and "." are skipped, ".." drops the
// last one but never goes above where `parts` started from nothing.
void apply_components(std::string_view path, path_kind kind, std::vector<std::string>& parts) {
    // Starting from {"GAMES"}, "..\..\TMP\" first drops GAMES, ignores the second ".." and ends as
    // {"TMP"}; the trailing separator gives an empty component, which is skipped.
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && is_separator(path[i], kind)) {
            ++i;
        }
        std::size_t start = i;
        while (i < path.size() && !is_separator(path[i], kind)) {
            ++i;
        }
        std::string_view part = path.substr(start, i - start);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.emplace_back(part);
    }
}

// Compares whole components, so "/data2" is not taken to be below "/data" as a comparison of
// strings would have it.
bool starts_with_parts(const std::vector<std::string>& parts,
                       const std::vector<std::string>& prefix) {
    return prefix.size() <= parts.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

// The mapped drive with the longest root that holds `parts`, or -1.
int drive_holding(const dos_state& state, const std::vector<std::string>& parts) {
    int best = -1;
    for (int d = 0; d < dos_drive_count; ++d) {
        const dos_drive& drive = state.drives[d];
        // With C: at "/" and D: at "/srv", "/srv/x" belongs to D:. Of two drives with the same
        // root the lower letter wins, since a later one must be strictly longer.
        if (drive.mapped && starts_with_parts(parts, drive.root_parts) &&
            (best < 0 || drive.root_parts.size() > state.drives[best].root_parts.size())) {
            best = d;
        }
    }
    return best;
}

std::string host_path_of_parts(const std::vector<std::string>& parts) {
    std::string path = "/";
    for (const auto& part : parts) {
        path = join_host_path(path, part);
    }
    return path;
}

// The name in the folder open as `parent` of the folder `child` is, or false.
bool name_in_parent(int parent, const struct stat& child, std::string& name) {
    // A second descriptor is opened because closedir closes the one given to fdopendir, and the
    // caller still needs `parent`.
    const int fd = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), ::closedir);
    // The stream owns the descriptor only once fdopendir has succeeded; until then it is closed by
    // hand.
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view n(entry->d_name);
        struct stat info {};
        // Device and inode identify the folder. Links are not followed, or a link beside the
        // folder that leads to it could give the wrong name.
        if (n != "." && n != ".." &&
            ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            info.st_dev == child.st_dev && info.st_ino == child.st_ino) {
            name = n;
            return true;
        }
    }
    return false;
}

// The process's current directory by climbing from it to the root, for a directory too deep
// for the host to name in one path. Nothing when a folder on the way cannot be read.
std::optional<std::vector<std::string>> climbed_directory_parts() {
    std::vector<std::string> reversed;
    // Each step opens only "..", so the depth of the directory never makes a path too long. `here`
    // is closed as soon as its identity is read, and `parent` takes its place for the next step.
    int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (here >= 0) {
        struct stat self {};
        struct stat up {};
        const int parent = ::openat(here, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::string name;
        const bool ok = parent >= 0 && ::fstat(here, &self) == 0 && ::fstat(parent, &up) == 0;
        ::close(here);
        // At the root ".." is the root itself, which ends the climb. The names were gathered from
        // the deepest up, so they are turned round.
        if (ok && self.st_dev == up.st_dev && self.st_ino == up.st_ino) {
            ::close(parent);
            return std::vector<std::string>(reversed.rbegin(), reversed.rend());
        }
        if (!ok || !name_in_parent(parent, self, name)) {
            if (parent >= 0) {
                ::close(parent);
            }
            return std::nullopt;
        }
        reversed.push_back(std::move(name));
        here = parent;
    }
    return std::nullopt;
}

std::vector<std::string> process_directory_parts() {
    std::vector<std::string> parts;
    for (std::size_t size = 256; size <= 1 << 16; size *= 2) {
        auto buffer = std::make_unique<char[]>(size);
        if (::getcwd(buffer.get(), size) != nullptr) {
            apply_components(buffer.get(), path_kind::host, parts);
            return parts;
        }
        // ERANGE means the buffer was too small and the next size, up to 65536, is tried. With
        // another error a larger buffer would not help.
        if (errno != ERANGE) {
            break;
        }
    }
    // Deeper than the host names in one path: found by climbing. Only a directory that no
    // longer exists (or cannot be read on the way up) has no place to start from but the root.
    return climbed_directory_parts().value_or(parts);
}
} // namespace

std::string join_host_path(const std::string& directory, std::string_view name) {
    std::string path = directory;
    // The root "/" already ends in a slash, and adding one would give "//srv".
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

int parse_location(const char* name, dos_location& location) {
    location = {};
    if (name == nullptr) {
        return DOSERR_PATH_NOT_FOUND;
    }
    dos_state& state = dos();
    std::string_view rest(name);
    // A drive letter is tested first, so "C:/TMP" is a DOS name while "/TMP" is a host path. The
    // letter becomes an index from 0: "c:" gives 2.
    if (rest.size() >= 2 && ascii_upper(rest[0]) >= 'A' && ascii_upper(rest[0]) <= 'Z' &&
        rest[1] == ':') {
        location.drive = ascii_upper(rest[0]) - 'A';
        if (!state.drives[location.drive].mapped) {
            return DOSERR_INVALID_DRIVE;
        }
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest[0] == '/') {
        std::vector<std::string> parts;
        apply_components(rest, path_kind::host, parts);
        location.drive = drive_holding(state, parts);
        if (location.drive < 0) {
            return DOSERR_PATH_NOT_FOUND;
        }
        // The root's components are cut off the front: with the root "/srv/dos", "/srv/dos/a/b"
        // leaves {"a", "b"}. drive_holding has made sure that the path starts with them.
        const auto& root = state.drives[location.drive].root_parts;
        location.parts.assign(parts.begin() + static_cast<std::ptrdiff_t>(root.size()),
                              parts.end());
        return 0;
    } else {
        location.drive = state.current;
    }
    // Without a leading separator the name is relative. With the drive's current directory at
    // {"GAMES"}, "C:TMP" becomes {"GAMES", "TMP"} and "C:\TMP" becomes {"TMP"}.
    if (rest.empty() || !is_separator(rest[0], path_kind::dos)) {
        location.parts = state.drives[location.drive].cwd;
    }
    apply_components(rest, path_kind::dos, location.parts);
    return 0;
}

std::string resolve_host_path(dos_location& location) {
    std::string path = dos().drives[location.drive].root;
    bool missing = false; // below a component that does not exist, nothing can be matched
    // Taken by reference: a name corrected below is written back, so the caller's location then
    // holds the host's spelling.
    for (auto& part : location.parts) {
        std::string candidate = join_host_path(path, part);
        struct stat info {};
        // A name that exists as given wins over one that differs in case. Only ENOENT starts the
        // search; after another error the name is kept as it is.
        if (!missing && ::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) {
            std::vector<std::string> names;
            // Assumed until a match is found. If none is, the rest of the components are appended
            // as given, which yields the path of a file still to be created: {"games", "new.txt"}
            // with "Games" on the disk gives "Games/new.txt" below the root.
            missing = true;
            if (list_host_directory(path, names) == 0) {
                auto match = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
                    return same_ignoring_case(n, part);
                });
                if (match != names.end()) {
                    part = *match;
                    candidate = join_host_path(path, part);
                    missing = false;
                }
            }
        }
        path = std::move(candidate);
    }
    return path;
}

std::string host_path_prefix(const dos_location& location, std::size_t count) {
    std::string path = dos().drives[location.drive].root;
    // A count beyond the last component gives the full path. The components are used as they are,
    // without a look at the disk.
    for (std::size_t i = 0; i < count && i < location.parts.size(); ++i) {
        path = join_host_path(path, location.parts[i]);
    }
    return path;
}

int list_host_directory(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
    if (!dir) {
        return errno;
    }
    for (;;) {
        // readdir returns null both at the end and on failure. Only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) {
                // The names read so far stay in the vector, so the result must be checked before
                // they are used.
                return errno;
            }
            break;
        }
        std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return 0;
}

// stat follows links, so a root may be a link to a directory. A root that is missing or is a plain
// file counts as no disk, while EIO is passed on as the host's own failure.
dos_status check_drive_ready(int drive) {
    struct stat info {};
    if (::stat(dos().drives[drive].root.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? dos_ok() : dos_device_error(CE_NOT_READY, false);
    }
    // Only a failed stat leaves its reason in errno.
    return errno == EIO ? host_failure(EIO, false) : dos_device_error(CE_NOT_READY, false);
}

void build_drive_table(const machine_config& config, dos_state& state) {
    const std::vector<std::string> here = process_directory_parts();
    if (config.drives.empty()) {
        dos_drive& c = state.drives[2];
        // With "/" as the root, the whole host tree is on C: and the process's directory is the
        // drive's current directory without cutting anything off.
        c = {.mapped = true, .root = "/", .root_parts = {}, .cwd = here};
        state.current = 2;
        return;
    }
    for (const auto& mapping : config.drives) {
        char letter = ascii_upper(mapping.letter);
        if (letter < 'A' || letter > 'Z') {
            throw std::invalid_argument("drive letter outside A to Z in the drive map");
        }
        if (mapping.host_root.empty()) {
            throw std::invalid_argument(std::string("drive ") + letter + ": has no host root");
        }
        std::vector<std::string> parts;
        // A relative root starts from the process's directory: "../dos" in "/work" gives "/dos".
        if (mapping.host_root[0] != '/') {
            parts = here;
        }
        apply_components(mapping.host_root, path_kind::host, parts);
        // The letter was checked above, so the index is within the table. A letter mapped twice
        // keeps its last mapping.
        state.drives[letter - 'A'] = {
            .mapped = true, .root = host_path_of_parts(parts), .root_parts = parts, .cwd = {}};
    }
    // The drive holding the process's current directory starts there and is the default, as
    // the only drive of the default map does; otherwise C:, or the first drive there is.
    int holder = drive_holding(state, here);
    if (holder >= 0) {
        const auto& root = state.drives[holder].root_parts;
        state.drives[holder].cwd.assign(here.begin() + static_cast<std::ptrdiff_t>(root.size()),
                                        here.end());
        state.current = holder;
        return;
    }
    state.current = 2;
    // Ends at once when C: is mapped. Otherwise a mapped drive is sure to be found, because the
    // map is not empty here.
    for (int d = 0; d < dos_drive_count && !state.drives[2].mapped; ++d) {
        if (state.drives[d].mapped) {
            state.current = d;
            break;
        }
    }
}

} // namespace b800::pc

namespace b800 {
// An empty string means that the name could not be parsed. A path that is returned need not exist.
std::string dos_host_path(const char* name) {
    pc::dos_location location;
    if (pc::parse_location(name, location) != 0) {
        return "";
    }
    return pc::resolve_host_path(location);
}
// Folders are compared by device and inode rather than by name, so one reached through a link or
// another spelling is recognised as well. A name that does not exist is on no path.
bool dos_folder_on_current_path(const char* name) {
    pc::dos_location location;
    if (pc::parse_location(name, location) != 0) {
        return false;
    }
    struct stat target {};
    if (::stat(pc::resolve_host_path(location).c_str(), &target) != 0) {
        return false;
    }
    const auto& cwd = pc::dos().drives[location.drive].cwd;
    // Depth 0 is the drive's root and the last depth the current directory itself: {"A", "B"}
    // checks the root, A and A\B. A folder that cannot be examined is passed over.
    for (std::size_t depth = 0; depth <= cwd.size(); ++depth) {
        struct stat folder {};
        if (::stat(pc::host_path_prefix({location.drive, cwd}, depth).c_str(), &folder) == 0 &&
            folder.st_dev == target.st_dev && folder.st_ino == target.st_ino) {
            return true;
        }
    }
    return false;
}
} // namespace b800
