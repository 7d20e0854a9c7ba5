#include "b800/term/display_page_internal.h"

#include <algorithm>

namespace b800::term {

pc::const_cell_row page_view::row(int row, row_scratch& scratch) const {
    if (row >= page_rows && status_row != nullptr) {
        return pc::as_cells(*status_row);
    }
    return displayed_page::row(row, scratch);
}

page_view display_page::view() const {
    page_view v;
    static_cast<page_state&>(v) = *this;
    v.cells = cells.data();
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
    row_scratch scratch{};
    const pc::cell_row cells = pc::as_cells(page.cells);
    for (int row = 0; row < page_rows; ++row) {
        const pc::const_cell_row shown = view.row(row, scratch);
        std::copy(shown.begin(), shown.end(),
                  cells.begin() + static_cast<std::ptrdiff_t>(row) * page_columns);
    }
    return page;
}

} // namespace b800::term
