#pragma once
// What the display shows at one moment: its cells, the hardware cursor and the video mode.
// Columns and rows are absolute and 1-based, as the toolkit counts them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "b800/pc/machine.h"

namespace b800::testing {

struct cursor_info {
    int col = 1; // of the displayed page, 1-based
    int row = 1;
    int start = 6; // scan lines of the cursor's shape
    int end = 7;
    bool operator==(const cursor_info&) const = default;
};

class screen {
  public:
    // 80 × 25 cells of zero bytes, the cursor at the top left, mode 3: a screen to assign to.
    screen();
    screen(int columns, int rows, std::vector<std::uint8_t> cells, cursor_info cursor, int mode);
    // A screen of the shape of a 4000-byte screen image: 80 × 25 cells, character then
    // attribute, row by row; the cursor at the top left, mode 3.
    static screen from_image(std::span<const std::uint8_t> image);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int mode() const { return mode_; }
    const cursor_info& cursor() const { return cursor_; }
    // Character then attribute of every cell, row by row.
    const std::vector<std::uint8_t>& cells() const { return cells_; }

    // Cells outside the screen throw std::out_of_range.
    std::uint8_t ch(int col, int row) const;
    std::uint8_t attr(int col, int row) const;
    // The attribute's name, as b800::testing::attribute reads it ("yellow on blue").
    std::string attr_name(int col, int row) const;
    bool has_attr(int col, int row, std::string_view name) const;

    // `length` characters of `row` from `col`, as code page 437 bytes (to the end of the row
    // when length is negative).
    std::string text(int row, int col = 1, int length = -1) const;
    // The same characters in UTF-8, the way a terminal shows them.
    std::string utf8(int row, int col = 1, int length = -1) const;
    // The rows of a rectangle, in code page 437, joined by '\n'.
    std::string rect_text(int col, int row, int width, int height) const;

    bool operator==(const screen&) const = default;

  private:
    std::size_t offset(int col, int row) const;

    int columns_;
    int rows_;
    std::vector<std::uint8_t> cells_;
    cursor_info cursor_;
    int mode_;
};

// What the adapter of `m` displays now: B000h in mode 7, the active page at B800h in the colour
// text modes, as many rows and columns as the mode has and at least 80 × 25 (a 40-column mode
// fills the left half; a graphics mode shows blanks), with the hardware cursor and the mode.
screen screen_of(pc::machine& m);

} // namespace b800::testing
