#pragma once
// What the adapter shows: the cells of the active display page and the cursor, and the row the
// program shows below the page.
#include <array>
#include <cstdint>
#include <optional>

#include "b800/pc/machine.h"
#include "b800/term/status_row.h"

namespace b800::term {

using pc::page_columns;
using pc::page_rows;
inline constexpr int row_bytes = page_columns * 2;
// The page's rows and the status row below them, on a terminal with a row to spare.
inline constexpr int shown_rows = page_rows + 1;
static_assert(status_row_columns == page_columns);

// The cursor and mode of a displayed page.
struct page_state {
    bool mono = false;  // monochrome attributes (mode 7)
    int cursor_col = 0; // 0-based, within the page
    int cursor_row = 0;
    bool cursor_visible = true;
    bool cursor_block = false; // else an underline
    bool blink = true;         // attribute bit 7 blinks; else it gives bright backgrounds
};

// The displayed cells where they are, without a copy: `columns` cells a row from `cells`, row
// after row. Cells the mode does not show (right of a 40-column mode, all of a graphics mode,
// where `cells` is null) are blanks in black.
struct page_view : page_state {
    const std::uint8_t* cells = nullptr;
    int columns = page_columns;
    const status_row_cells* status_row = nullptr; // the row below the page, if the program has one

    // Row `row` (0 … shown_rows - 1) as 80 cells: straight from memory when the mode has 80
    // columns, else composed in `scratch`. The row below the page is blank without a status row.
    const std::uint8_t* row(int row, std::array<std::uint8_t, row_bytes>& scratch) const;
};

// A page with cells of its own, for programs that compose one.
struct display_page : page_state {
    // Character and attribute of each cell, row after row.
    std::array<std::uint8_t, page_columns * page_rows * 2> cells{};
    // The program's row below the page, shown where the terminal has a row to spare.
    std::optional<status_row_cells> status_row;

    page_view view() const;
};

// The page the machine's adapter displays now: B000h in mode 7, the active page at B800h in
// the colour text modes; with it the status row the program shows, if any.
page_view view_of(pc::machine& m);
// The same, copied.
display_page snapshot(pc::machine& m);

} // namespace b800::term
