#pragma once
// A picture as the formats read and write it: the 4000 bytes of an 80 × 25 colour text page
// (row 1 first, each cell a code page 437 character then an attribute byte) and how bit 7 of
// the attributes is meant.
#include <array>
#include <cstddef>
#include <cstdint>

namespace b800::formats {

inline constexpr int page_columns = 80;
inline constexpr int page_rows = 25;
inline constexpr std::size_t page_bytes = page_columns * page_rows * 2;

using page_cells = std::array<std::uint8_t, page_bytes>;

// What an ANSI art reader starts from and trims back to: a blank in light grey on black.
inline constexpr std::uint8_t blank_char = 0x20;
inline constexpr std::uint8_t default_attribute = 0x07;

struct picture {
    page_cells cells{};
    // Bit 7 of an attribute: a bright background (true) or a blinking foreground (false).
    bool bright_backgrounds = false;
};

// Byte offset of the cell at 0-based column `col`, row `row`.
constexpr std::size_t cell_offset(int col, int row) {
    return (static_cast<std::size_t>(row) * page_columns + static_cast<std::size_t>(col)) * 2;
}

// A page of blanks in `attribute`.
page_cells blank_page(std::uint8_t attribute = default_attribute);

} // namespace b800::formats
