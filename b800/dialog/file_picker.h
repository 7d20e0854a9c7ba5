#pragma once
// The file and directory picker: drives, subdirectories and matching files in a framed
// window, walked through until a file is chosen or the user presses Esc.
#include <cstddef>

namespace b800 {

// The buffer `xdir` delivers its path into holds this many bytes, terminator included. A file
// whose host path does not fit is not delivered: the dialog ends as if cancelled.
inline constexpr std::size_t xdir_path_size = 256;

// A listing entry: up to 19 characters, padded with spaces to 19, and the terminator.
inline constexpr std::size_t dir_entry_size = 20;

// 1 when drive `drv` (0 = A) can be selected as the current drive, else 0. The current drive
// is the same afterwards.
int check_drv(int drv);

// How many directory and file entries the listing of the current directory holds for the
// pattern `filespec` (drive entries not counted): the subdirectories whose attribute is exactly
// a directory's (with "." and ".." below a root), and the plain, read-only and archive files
// that match. Hidden entries, devices, pipes and sockets are never counted.
int file_count(const char* filespec);

// Lists the drives, the subdirectories and the files matching `filespec` of the current
// directory, sorted with sort_dir, and lets the user choose one in the current window. Returns
// 1 with the chosen entry's text (trailing spaces kept) in `selection`, which holds
// dir_entry_size bytes, and for a file its attribute byte in `*attr`; 0 on Esc, with `selection`
// empty. Entries are "<x>" for drive X:, "\name" for a directory and "name" for a file, in
// lower case and cut to 19 characters.
int dir(const char* filespec, char* selection, char* attr);

// Comparison of two listing entries, given as pointers to entry pointers: drive entries first,
// then the directories, then the files, each in byte order, except that a name beginning with
// a digit goes right after the directory entries (and so after the drive entries, where byte
// order alone would put it first), before every name whose first character comes after "\".
// A strict weak order, fit for sorting. Negative, zero or positive as for strcmp.
int sort_dir(const void* a, const void* b);

// Runs the picker in a window whose interior's top-left cell is at screen column `x`, row `y`
// (30 columns by 10 rows, titled `title`). Choosing a drive or directory lists it; choosing a
// file ends the dialog with its full host path in `fname` (xdir_path_size bytes); Esc ends it
// with `fname` empty. The file's attribute byte goes to `*attr`. The current drive and its
// current directory are restored on return; scr.inverse is left at 1Eh. Returns 1 when a
// file was chosen, else 0.
int xdir(int x, int y, const char* filespec, const char* title, char* fname, char* attr);

} // namespace b800
