#pragma once
// What the terminal shows: the adapter's display page and the row the program shows below it.
#include <cstdint>
#include <optional>
#include <vector>

#include "b800/pc/display_page.h"
#include "b800/pc/machine.h"
#include "b800/term/status_row.h"

namespace b800::term {

using pc::page_columns;
using pc::page_rows;
using pc::page_state;
using pc::row_scratch;
// The most rows shown: the largest page's and the status row below them, on a terminal with a
// row to spare.
inline constexpr int max_shown_rows = pc::max_rows + 1;
static_assert(status_row_columns == page_columns);

// The displayed page and the status row below it.
struct page_view : pc::displayed_page {
    const status_row_cells* status_row = nullptr; // the row below the page, if the program has one

    // Row `row` (0 … height()) as width() cells: straight from memory when the mode has that
    // many columns, else composed in `scratch`. The row below the page is blank without a
    // status row; the status row is 80 cells wide, blank beyond.
    pc::const_cell_row row(int row, row_scratch& scratch) const;
};

// A page with cells of its own, for programs that compose one: 80 × 25 unless told.
struct display_page : page_state {
    int columns = page_columns;
    int rows = page_rows;
    // Character and attribute of each cell, row after row.
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(pc::page_bytes);
    // The program's row below the page, shown where the terminal has a row to spare.
    std::optional<status_row_cells> status_row;

    page_view view() const;
};

// The page the machine's adapter displays now, with the status row the program shows, if any.
page_view view_of(pc::machine& m);
// The same, copied.
display_page snapshot(pc::machine& m);

} // namespace b800::term
