#include "b800/term/display_page_internal.h"

#include <algorithm>

#include "b800/pc/video_state_internal.h"

namespace b800::term {

namespace {
bool is_text_mode(int mode) {
    return (mode >= 0 && mode <= 3) || mode == 7;
}

void copy_cells(pc::machine& m, display_page& page) {
    if (!is_text_mode(m.mode)) {
        return;
    }
    const int columns = std::min(pc::columns_of_mode(m.mode), page_columns);
    const std::uint8_t* memory = pc::page_memory(m, m.active_page);
    for (int row = 0; row < page_rows; ++row) {
        std::copy_n(memory + row * columns * 2, columns * 2,
                    page.cells.begin() + row * page_columns * 2);
    }
}
} // namespace

display_page snapshot(pc::machine& m) {
    display_page page;
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        page.cells[i] = 0x20;
    }
    copy_cells(m, page);
    page.mono = m.mode == 7;
    const int active = m.active_page & 7;
    page.cursor_col = std::min<int>(m.cursor_col[active], page_columns - 1);
    page.cursor_row = std::min<int>(m.cursor_row[active], page_rows - 1);
    // The cursor is off when its start line lies below its end line or has bit 5 set; it is a
    // block when it reaches into the upper half of the character cell.
    const int start = m.cursor_start & 0x1F;
    const int end = m.cursor_end & 0x1F;
    const int cell_height = page.mono ? 14 : 8;
    page.cursor_visible = (m.cursor_start & 0x20) == 0 && start <= end;
    page.cursor_block = start < cell_height / 2;
    page.blink = m.blink_enabled;
    page.status_row = status_row();
    return page;
}

} // namespace b800::term
