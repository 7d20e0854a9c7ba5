#pragma once
// Screen image files (".scn"): the 4000 bytes of an 80 × 25 colour text page, row 1 first,
// each cell a character byte then an attribute byte. The start images are copied straight into
// the colour text memory at B800h:0000h, whatever adapter the toolkit drives.
#include <cstddef>
#include <cstdint>
#include <span>

#include "b800/pc/text_page.h"
#include "painter/replace_file.h"

namespace b800 {

inline constexpr std::size_t screen_image_size = pc::page_bytes;

// Shows the image file `fname`: 1 when it was opened, read and copied, -1 for a null name or a
// file that cannot be opened or read, or is a device or pipe, which leave the page as it was. A
// shorter file leaves the rest of the page 00h 00h; bytes past 4000 are ignored.
int screen_load(const char* fname);

// Writes the screen image `image` to `fname`, replacing the file only once the whole image is
// written: 1 on success; -1 for a null, empty or over-long name, a read-only file or anything but
// a regular file of one link under that name (a folder, a symbolic link, a device, a pipe, a
// socket, a file with other hard links), a file that cannot be created, or a write or close
// error. After a failure the previous file is as it was, and where DOS refused the new file (it
// could not be created or written) dos_last_error() tells why.
int screen_save(const char* fname, std::span<const std::uint8_t, screen_image_size> image);

// The same, telling a page in place whose folder could not be put on the disk.
replace_result save_screen_image(const char* fname,
                                 std::span<const std::uint8_t, screen_image_size> image);

} // namespace b800
