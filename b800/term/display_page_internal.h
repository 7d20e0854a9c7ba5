#pragma once
// What the adapter shows: the cells of the active display page and the cursor.
#include <array>
#include <cstdint>

#include "b800/pc/machine.h"

namespace b800::term {

inline constexpr int page_columns = 80;
inline constexpr int page_rows = 25;
inline constexpr int row_bytes = page_columns * 2;

// The cursor and mode of a displayed page.
struct page_state {
    bool mono = false;  // monochrome attributes (mode 7)
    int cursor_col = 0; // 0-based, within the page
    int cursor_row = 0;
    bool cursor_visible = true;
    bool cursor_block = false; // else an underline
};

// The displayed cells where they are, without a copy: `columns` cells a row from `cells`, row
// after row. Cells the mode does not show (right of a 40-column mode, all of a graphics mode,
// where `cells` is null) are blanks in black.
struct page_view : page_state {
    const std::uint8_t* cells = nullptr;
    int columns = page_columns;

    // Row `row` as 80 cells: straight from `cells` when the mode has 80 columns, else composed
    // in `scratch`.
    const std::uint8_t* row(int row, std::array<std::uint8_t, row_bytes>& scratch) const;
};

// A page with cells of its own, for programs that compose one.
struct display_page : page_state {
    // Character and attribute of each cell, row after row.
    std::array<std::uint8_t, page_columns * page_rows * 2> cells{};

    page_view view() const;
};

// The page the machine's adapter displays now: B000h in mode 7, the active page at B800h in
// the colour text modes.
page_view view_of(pc::machine& m);
// The same, copied.
display_page snapshot(pc::machine& m);

} // namespace b800::term
