#include "b800/term/display_page_internal.h"

#include <algorithm>
#include <cstddef>

namespace b800::term {

pc::const_cell_row page_view::row(int row, row_scratch& scratch) const {
    if (row >= height() && status_row != nullptr) {
        const auto across = static_cast<std::size_t>(width());
        if (across == pc::page_columns) {
            return pc::as_cells(*status_row);
        }
        std::fill_n(scratch.begin(), across, pc::cell{0x20, 0x00});
        const pc::const_cell_row from = pc::as_cells(*status_row);
        std::copy(from.begin(), from.end(), scratch.begin());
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
        const pc::const_cell_row shown = view.row(row, scratch);
        std::copy(shown.begin(), shown.end(),
                  cells.begin() + static_cast<std::ptrdiff_t>(row) * page.columns);
    }
    return page;
}

} // namespace b800::term
