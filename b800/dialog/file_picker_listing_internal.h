#pragma once
// The listing the picker shows: the entries of the current directory, each remembering what
// it stands for, so that a name shown cut short or in lower case still leads to its host name.
#include <array>
#include <cstddef>
#include <cstdint>

#include "b800/dialog/file_picker.h"
#include "b800/pc/dos.h"

namespace b800::detail {

// A host file name and its terminator.
inline constexpr std::size_t host_name_size = 256;

enum class entry_kind : std::uint8_t { drive, directory, file };

// One entry of the listing: the text the pick list shows and what it stands for.
struct dir_choice {
    entry_kind kind = entry_kind::file;
    int drive = 0;           // of a drive entry, 0 = A
    std::uint8_t attrib = 0; // of a file entry
    std::array<char, dir_entry_size> text{};
    std::array<char, host_name_size> host_name{}; // of a directory or file entry
};

// Calls `found(kind, find)` for every directory entry and then every file entry that the
// listing of the current directory holds for `filespec`, in the order the search finds them:
// the directories whose attribute is exactly FA_DIREC, and the files the DOS search rules give
// for plain, read-only and archive files. A search that fails adds nothing.
template <class Found> void for_each_dir_entry(const char* filespec, Found&& found) {
    dos_find find;
    for (int r = dos_find_first("*.*", FA_DIREC, find); r == 0; r = dos_find_next(find)) {
        if (find.attrib == FA_DIREC && find.name.size() < host_name_size) {
            found(entry_kind::directory, find);
        }
    }
    for (int r = dos_find_first(filespec, FA_RDONLY | FA_ARCH, find); r == 0;
         r = dos_find_next(find)) {
        if (find.name.size() < host_name_size) {
            found(entry_kind::file, find);
        }
    }
}

// Builds the listing, lets the user choose with list_selection in the current window, and
// describes the chosen entry. False on Esc, or when the listing cannot be obtained.
bool choose_dir_entry(const char* filespec, dir_choice& choice);

} // namespace b800::detail
