#pragma once
// What the adapter shows: the cells of the active display page and the cursor.
#include <array>
#include <cstdint>
#include <optional>

#include "b800/pc/machine.h"
#include "b800/term/status_row.h"

namespace b800::term {

using pc::page_columns;
using pc::page_rows;

struct display_page {
    // Character and attribute of each cell, row after row. Cells the mode does not show
    // (right of a 40-column mode, all of a graphics mode) are blanks in black.
    std::array<std::uint8_t, page_columns * page_rows * 2> cells{};
    bool mono = false;  // monochrome attributes (mode 7)
    int cursor_col = 0; // 0-based, within the page
    int cursor_row = 0;
    bool cursor_visible = true;
    bool cursor_block = false; // else an underline
    bool blink = true;         // attribute bit 7 blinks; else it gives bright backgrounds
    // The program's row below the page, shown where the terminal has a row to spare.
    std::optional<status_row_cells> status_row;
};

// The page the machine's adapter displays now: B000h in mode 7, the active page at B800h in
// the colour text modes; with it the status row the program shows, if any.
display_page snapshot(pc::machine& m);

} // namespace b800::term
