/*
 * Answers questions about file names, from their text or by asking DOS, and shortens a name for
 * display; no file is opened or changed.
 */
#include "painter/file_names.h"

#include <cstring>

#include "b800/pc/dos.h"

namespace b800 {

// In "C:\art.old\page" the dot belongs to a folder, so the result is false.
bool has_extension(const char* name) {
    const char* component = name;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':') {
            component = p + 1;
        }
    }
    return std::strchr(component, '.') != nullptr;
}

// A name without a host path matches nothing, not even itself.
bool same_file(const char* a, const char* b) {
    const std::string host_a = dos_host_path(a);
    return !host_a.empty() && host_a == dos_host_path(b);
}

bool file_exists(const char* name) {
    if (name[0] == '\0') {
        return false;
    }
    dos_find found;
    return dos_find_first(name, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC, found) == 0 &&
           (found.attrib & FA_DIREC) == 0;
}

bool entry_exists(const char* name) {
    dos_find found;
    return name[0] != '\0' &&
           dos_find_first(name, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC, found) == 0;
}

// A name that is cut needs a `width` of at least 3; 58 keeps its last 55 characters.
std::string name_for_line(const char* name, std::size_t width) {
    const std::size_t length = std::strlen(name);
    if (length <= width) {
        return name;
    }
    constexpr std::size_t ellipsis = 3;
    return "..." + std::string(name + length - (width - ellipsis));
}

} // namespace b800
