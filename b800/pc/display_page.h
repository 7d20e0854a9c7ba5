#pragma once
// What the adapter shows: the cells of the active display page and the cursor.
#include <array>
#include <cstdint>

#include "b800/pc/machine.h"
#include "b800/pc/text_page.h"
#include "b800/pc/vga_colours.h"

namespace b800::pc {

// Room for a row that is not in memory as it is shown.
using row_scratch = std::array<cell, max_columns>;

// The cursor and mode of a displayed page.
struct page_state {
    bool mono = false;  // monochrome attributes (mode 7)
    int cursor_col = 0; // 0-based, within the page
    int cursor_row = 0;
    bool cursor_visible = true;
    bool cursor_block = false; // else an underline
    bool blink = true;         // attribute bit 7 blinks; else it gives bright backgrounds
    // The colour of each attribute colour 0 … 15, as the adapter's palette makes it.
    colour_table colours = vga_colour_table;
};

// The displayed cells where they are, without a copy: `columns` cells a row from `cells`, row
// after row, `rows` rows. The display is never smaller than 80 × 25: cells the mode does not
// show (right of a 40-column mode, all of a graphics mode, where `cells` is null) are blanks in
// black.
struct displayed_page : page_state {
    const std::uint8_t* cells = nullptr;
    int columns = page_columns;
    int rows = page_rows;

    // The cells the display has across and down: the mode's, and at least 80 × 25.
    int width() const { return columns > page_columns ? columns : page_columns; }
    int height() const { return rows > page_rows ? rows : page_rows; }
    // Row `row` (0-based) as width() cells: straight from memory when the mode has that many
    // columns, else composed in `scratch`. Rows below the page are blank.
    const_cell_row row(int row, row_scratch& scratch) const;
};

// The page the machine's adapter displays now: B000h in mode 7, the active page at B800h in
// the colour text modes.
displayed_page displayed_page_of(machine& m);

} // namespace b800::pc
