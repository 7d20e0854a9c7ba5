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

// The rows of a page that a terminal with fewer rows than the page shows: `rows` of them from
// row `first` (0-based) on.
struct page_window {
    int first = 0;
    int rows = 0;
};

// What stands at the right end of the terminal's top row while page rows above it are hidden,
// and of its bottom row while rows below it are: an arrow that points at them and how many
// there are ("\u25B21", "\u25BC2"), in black on light grey. Drawn over the page on the terminal
// only, never into text memory.
inline constexpr std::uint8_t rows_above_arrow = 0x1E; // ▲ in code page 437
inline constexpr std::uint8_t rows_below_arrow = 0x1F; // ▼
inline constexpr std::uint8_t hidden_rows_attr = 0x70;
inline constexpr int hidden_rows_marker_width = 2;
// The most rows a window hides: a terminal shorter than that is too small for the page.
inline constexpr int most_hidden_rows = 2;

// The displayed page and the status row below it, or the window of it that the terminal shows.
struct page_view : pc::displayed_page {
    const status_row_cells* status_row = nullptr; // the row below the page, if the program has one
    // Set where the terminal shows only some of the page's rows; the cursor's row then counts
    // from the window's first row.
    std::optional<page_window> window;

    // The rows the terminal shows of the page: the window's, else height().
    int shown_rows() const { return window ? window->rows : height(); }
    // Row `row` (0 … shown_rows()) of what the terminal shows, as width() cells: straight from
    // memory when the mode has that many columns and nothing is drawn over it, else composed in
    // `scratch`. The row below the page is blank without a status row; the status row is its
    // cells, blank beyond them. In a window, its first row counts from the window's first row,
    // and the edge rows beyond which rows are hidden carry the marker at their right end.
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
