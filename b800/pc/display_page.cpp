#include "b800/pc/display_page.h"

#include <algorithm>

#include "b800/pc/video_state_internal.h"

namespace b800::pc {

const_cell_row displayed_page::row(int row, row_scratch& scratch) const {
    const auto across = static_cast<std::size_t>(width());
    const std::size_t stride = static_cast<std::size_t>(columns) * cell_bytes;
    if (row < rows && cells != nullptr && columns == width()) {
        return as_cells(cells + static_cast<std::size_t>(row) * stride, across);
    }
    std::fill_n(scratch.begin(), across, cell{0x20, 0x00});
    if (row < rows && cells != nullptr) {
        const const_cell_row from = as_cells(cells + static_cast<std::size_t>(row) * stride,
                                             static_cast<std::size_t>(columns));
        std::copy(from.begin(), from.end(), scratch.begin());
    }
    return {scratch.data(), across};
}

displayed_page displayed_page_of(machine& m) {
    displayed_page page;
    if (is_text_mode(m.mode)) {
        page.cells = page_memory(m, m.active_page);
        page.columns = columns_of_mode(m.mode);
        page.rows = m.rows;
    }
    page.mono = m.mode == 7;
    const int active = m.active_page & 7;
    page.cursor_col = std::min<int>(m.cursor_col[active], page.width() - 1);
    page.cursor_row = std::min<int>(m.cursor_row[active], page.height() - 1);
    // The cursor is off when its start line lies below its end line or has bit 5 set; it is a
    // block when it reaches into the upper half of the character cell.
    const int start = m.cursor_start & 0x1F;
    const int end = m.cursor_end & 0x1F;
    const int cell_height = page.mono ? 14 : 8;
    page.cursor_visible = (m.cursor_start & 0x20) == 0 && start <= end;
    page.cursor_block = start < cell_height / 2;
    page.blink = m.blink_enabled;
    page.colours = attribute_colours(m);
    return page;
}

} // namespace b800::pc
