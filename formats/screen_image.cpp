/*
 * Copies a page's cells to and from a file as raw bytes, relying on pc::cell having the file's
 * layout of character, then attribute. Writing checks the size first, because it copies a fixed
 * page_bytes.
 */
#include "formats/screen_image.h"

#include <algorithm>

namespace b800::formats {

write_result write_screen_image(const picture& pic) {
    if (pic.width != page_columns || pic.height != page_rows) {
        return {false,
                "a screen image holds exactly " + size_text(page_columns, page_rows) +
                    " cells, and the picture is " + size_text(pic.width, pic.height),
                {}};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pic.cells.data());
    return {true, {}, {bytes, bytes + page_bytes}};
}

read_result read_screen_image(std::span<const std::uint8_t> file, picture& pic) {
    picture read;
    // Zeros replace the default blanks, so they remain wherever a short file ends.
    read.cells.assign(pc::page_cells, pc::cell{0, 0});
    const auto used = file.first(std::min(file.size(), page_bytes));
    std::copy(used.begin(), used.end(), reinterpret_cast<std::uint8_t*>(read.cells.data()));
    // Replaces the whole picture, including any earlier SAUCE text, palette or font.
    pic = std::move(read);
    return read_done();
}

} // namespace b800::formats
