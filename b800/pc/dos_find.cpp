// Directory search: find first / find next over a snapshot of the directory's names.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>

#include "b800/pc/dos_paths_internal.h"
#include "b800/pc/dos_wildcard_internal.h"

namespace b800 {

namespace {
// An entry with one of these attributes is listed only when the caller's mask has that bit too;
// read-only and archive never keep an entry out.
constexpr std::uint8_t mask_gated = FA_HIDDEN | FA_SYSTEM | FA_DIREC;

bool is_dot_entry(std::string_view name) {
    return name == "." || name == "..";
}

std::string entry_host_path(const dos_find& find, const std::string& name) {
    if (name == ".") {
        return find.directory;
    }
    if (name == "..") { // only listed below a root, so the directory has a parent on the drive
        // For "/srv/c" the slash is at 4 and the parent is "/srv". For "/srv" it is at 0, where
        // cutting would leave an empty string, so "/" is returned.
        std::size_t cut = find.directory.rfind('/');
        return cut == 0 ? "/" : find.directory.substr(0, cut);
    }
    return pc::join_host_path(find.directory, name);
}

struct entry_info {
    std::uint8_t attrib;
    std::uint32_t size;
};

// The entry's attributes from the host; nothing when it has vanished meanwhile.
std::optional<entry_info> describe_entry(const std::string& path, std::string_view name) {
    struct stat info {};
    // stat follows a link, so a link to a directory is listed as a directory. A dangling link
    // still gets an entry through lstat: FA_SYSTEM with size 0.
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    std::uint8_t attrib;
    if (S_ISDIR(info.st_mode)) {
        // A directory we may not write to is still one to enter: DOS gives directories no
        // read-only bit, and a picker lists only entries that are exactly FA_DIREC.
        attrib = FA_DIREC;
    } else {
        attrib = S_ISREG(info.st_mode) ? FA_ARCH : FA_SYSTEM;
        if (::access(path.c_str(), W_OK) != 0) {
            attrib |= FA_RDONLY;
        }
    }
    if (name[0] == '.' && !is_dot_entry(name)) {
        attrib |= FA_HIDDEN;
    }
    constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t size = 0;
    if (S_ISREG(info.st_mode)) {
        // The size has 32 bits, so a 5 GB file is given as 4294967295 rather than wrapped round to
        // a small number.
        size = static_cast<std::uintmax_t>(info.st_size) > largest
                   ? largest
                   : static_cast<std::uint32_t>(info.st_size);
    }
    return entry_info{attrib, size};
}

pc::dos_status scan(dos_find& find) {
    while (find.next < find.entries.size()) {
        // The position moves on before the entry is looked at, so the next call starts after it
        // whether it was listed, skipped or gone.
        const std::string& name = find.entries[find.next++];
        if (!pc::dos_wildcard_match(find.pattern, name)) {
            continue;
        }
        std::string path = entry_host_path(find, name);
        auto info = describe_entry(path, name);
        // With mask 0 a directory leaves FA_DIREC here and is passed over. With FA_DIREC in the
        // mask it is listed, and so are plain files, which have none of the gated bits.
        if (info && (info->attrib & mask_gated & ~find.mask) == 0) {
            find.name = name;
            find.attrib = info->attrib;
            find.size = info->size;
            find.host_path = std::move(path);
            return pc::dos_ok();
        }
    }
    return pc::dos_fail(DOSERR_NO_MORE_FILES);
}

bool is_drive_prefix(std::string_view text) {
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}
} // namespace

int dos_find_first(const char* pattern, std::uint8_t mask, dos_find& find) {
    find = dos_find{};
    std::string_view text = pattern != nullptr ? pattern : "";
    // The directory part ends at the last separator, or is a bare drive prefix. In a host path
    // only '/' separates.
    const bool host_path = !text.empty() && text[0] == '/';
    // "C:\GAMES\*.EXE" splits into "C:\GAMES\" and "*.EXE". The separator stays with the
    // directory, because "C:\" is the root while "C:" is the drive's current directory.
    std::size_t cut = text.find_last_of(host_path ? "/" : "\\/");
    std::size_t directory_length = 0;
    if (cut != std::string_view::npos) {
        directory_length = cut + 1;
    } else if (is_drive_prefix(text)) {
        directory_length = 2;
    }
    const std::string directory(text.substr(0, directory_length));
    text.remove_prefix(directory_length);
    // A name that ends in a separator or is a bare drive prefix leaves nothing to match. This is
    // answered before the directory is parsed, so even an unmapped drive gives "no more files"
    // here.
    if (text.empty()) {
        pc::set_dos_error(DOSERR_NO_MORE_FILES);
        return -1;
    }
    pc::dos_location location;
    if (int error = pc::parse_location(directory.c_str(), location); error != 0) {
        pc::set_dos_error(error);
        return -1;
    }
    find.drive = location.drive;
    find.pattern = text;
    find.mask = mask;
    bool found = pc::dos_request({pc::dos_op::find, location.drive, false}, [&] {
        if (auto ready = pc::check_drive_ready(location.drive); !ready.ok()) {
            return ready;
        }
        find.directory = pc::resolve_host_path(location);
        std::vector<std::string> names;
        if (int error = pc::list_host_directory(find.directory, names); error != 0) {
            return pc::host_failure(error, false, DOSERR_PATH_NOT_FOUND);
        }
        // The listing comes without the dot entries. They are put in front below a root, so they
        // are found first; a root itself has none.
        if (!location.parts.empty()) {
            names.insert(names.begin(), {".", ".."});
        }
        find.entries = std::move(names);
        find.next = 0;
        return scan(find);
    });
    return found ? 0 : -1;
}

// Goes on from the position the last scan left. The directory is not read again: a file created
// since the first call is not seen, and one removed since is dropped when its attributes are
// fetched.
int dos_find_next(dos_find& find) {
    if (!dos_drive_exists(find.drive)) {
        pc::set_dos_error(DOSERR_NO_MORE_FILES);
        return -1;
    }
    bool found = pc::dos_request({pc::dos_op::find, find.drive, false}, [&] {
        if (auto ready = pc::check_drive_ready(find.drive); !ready.ok()) {
            return ready;
        }
        return scan(find);
    });
    return found ? 0 : -1;
}

} // namespace b800
