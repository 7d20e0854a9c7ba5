/*
 * Delivers what the terminal shows one row at a time: the displayed page, a window of it, or the
 * status row below. A page_view borrows its cells: view_of() takes them from the machine's page
 * and view() from a display_page, so a view must not outlive its source. snapshot() runs view_of()
 * and row() and copies the result into a page with cells of its own.
 */
#include "b800/term/display_page_internal.h"

#include <algorithm>
#include <cstddef>

namespace b800::term {

namespace {
// Draws the marker of `hidden` rows beyond the edge over the right end of `cells`.
void mark_hidden_rows(std::uint8_t arrow, int hidden, pc::cell_row cells) {
    // The count is drawn as one digit, so `hidden` must stay below 10, and the row must have at
    // least two cells or `at` wraps around.
    const std::size_t at = cells.size() - hidden_rows_marker_width;
    cells[at] = pc::cell{arrow, hidden_rows_attr};
    cells[at + 1] = pc::cell{static_cast<std::uint8_t>('0' + hidden), hidden_rows_attr};
}
} // namespace

// The result may point into `scratch`, so it holds only until that buffer is used again. With a
// window set, the status row is not reached.
pc::const_cell_row page_view::row(int row, row_scratch& scratch) const {
    if (window) {
        const pc::const_cell_row cells = displayed_page::row(window->first + row, scratch);
        const int above = window->first;
        // A 25-row page with a window of 23 rows from row 1 hides one row above and 25 - 1 - 23 =
        // 1 below.
        const int below = height() - window->first - window->rows;
        const bool top = row == 0 && above > 0;
        const bool bottom = row == window->rows - 1 && below > 0;
        if (!top && !bottom) {
            return cells;
        }
        // A row that lies outside `scratch` is copied there first, so that the marker does not
        // overwrite the page itself.
        if (cells.data() != scratch.data()) {
            std::copy(cells.begin(), cells.end(), scratch.begin());
        }
        const pc::cell_row marked(scratch.data(), cells.size());
        if (top) {
            mark_hidden_rows(rows_above_arrow, above, marked);
        }
        if (bottom) {
            mark_hidden_rows(rows_below_arrow, below, marked);
        }
        return marked;
    }
    if (row >= height() && status_row != nullptr) {
        const auto across = static_cast<std::size_t>(width());
        const pc::const_cell_row from =
            pc::as_cells(status_row->data(), status_row->size() / pc::cell_bytes);
        if (from.size() == across) {
            return from;
        }
        // A shorter status row is padded to the page's width, a longer one cut to it.
        std::fill_n(scratch.begin(), across, pc::cell{0x20, 0x00});
        std::copy_n(from.begin(), std::min(from.size(), across), scratch.begin());
        return {scratch.data(), across};
    }
    return displayed_page::row(row, scratch);
}

page_view display_page::view() const {
    page_view v;
    static_cast<page_state&>(v) = *this;
    v.cells = cells.data();
    v.columns = columns;
    v.rows = rows;
    v.status_row = status_row ? &*status_row : nullptr;
    return v;
}

page_view view_of(pc::machine& m) {
    page_view page;
    static_cast<pc::displayed_page&>(page) = pc::displayed_page_of(m);
    const std::optional<status_row_cells>& below = status_row();
    page.status_row = below ? &*below : nullptr;
    return page;
}

display_page snapshot(pc::machine& m) {
    const page_view view = view_of(m);
    display_page page;
    static_cast<page_state&>(page) = view;
    if (view.status_row != nullptr) {
        page.status_row = *view.status_row;
    }
    page.columns = view.width();
    page.rows = view.height();
    page.cells.resize(static_cast<std::size_t>(page.columns) * page.rows * pc::cell_bytes);
    row_scratch scratch{};
    const pc::cell_row cells = pc::as_cells(page.cells.data(), page.cells.size() / pc::cell_bytes);
    for (int row = 0; row < page.rows; ++row) {
        // The next row may reuse `scratch`, so this one is copied out at once.
        const pc::const_cell_row shown = view.row(row, scratch);
        std::copy(shown.begin(), shown.end(),
                  cells.begin() + static_cast<std::ptrdiff_t>(row) * page.columns);
    }
    return page;
}

} // namespace b800::term
