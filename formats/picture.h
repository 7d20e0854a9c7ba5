#pragma once
// A picture as the formats read and write it: the 4000 bytes of an 80 × 25 colour text page
// (row 1 first, each cell a code page 437 character then an attribute byte) and how bit 7 of
// the attributes is meant.
#include <array>
#include <cstddef>
#include <cstdint>

#include "b800/pc/text_page.h"
#include "formats/sauce.h"

namespace b800::formats {

using pc::page_columns;
using pc::page_rows;
inline constexpr std::size_t page_bytes = pc::page_cells * pc::cell_bytes;

using page_image = std::array<std::uint8_t, page_bytes>;

// What an ANSI art reader starts from and trims back to: a blank in light grey on black.
inline constexpr std::uint8_t blank_char = 0x20;
inline constexpr std::uint8_t default_attribute = 0x07;

struct picture {
    page_image cells{};
    // Bit 7 of an attribute: a bright background (true) or a blinking foreground (false).
    bool bright_backgrounds = false;
    // The title, author, group and date of the file's SAUCE record, when it had one.
    sauce_text sauce;
};

// Byte offset of the cell at 0-based column `col`, row `row`.
constexpr std::size_t cell_offset(int col, int row) {
    return pc::cell_offset(col + 1, row + 1);
}

// The cells of row `row` (0-based).
inline pc::cell_row row_cells(page_image& cells, int row) {
    return pc::as_cells(cells).subspan(static_cast<std::size_t>(row) * page_columns, page_columns);
}
inline pc::const_cell_row row_cells(const page_image& cells, int row) {
    return pc::as_cells(cells).subspan(static_cast<std::size_t>(row) * page_columns, page_columns);
}

// A page of blanks in `attribute`.
page_image blank_page(std::uint8_t attribute = default_attribute);

} // namespace b800::formats
