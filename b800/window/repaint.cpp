/*
 * Rebuilds the screen from the windows' save buffers. The full repaint first makes sure the top
 * window is saved, points scr.buffer at an off-screen copy, paints the stack from the bottom up
 * and shows the result at once. When the top window cannot be saved, the others are painted around
 * it instead.
 */
#include <algorithm>

#include "b800/pc/heap.h"
#include "b800/window/window.h"
#include "b800/window/window_internal.h"

namespace b800 {

namespace detail {

void paint_cells(const std::uint8_t* save, const rect& outer, const rect* hole) {
    const int row_bytes = outer.width() * 2;
    for (int r = outer.top; r <= outer.bottom; ++r, save += row_bytes) {
        if (hole == nullptr || !hole->contains_row(r)) {
            move_scr_mem(save, buffer_cell(outer.left, r), row_bytes);
            continue;
        }
        // The parts of the row left and right of the hole.
        const int left_end = std::min(outer.right, hole->left - 1);
        if (left_end >= outer.left) {
            move_scr_mem(save, buffer_cell(outer.left, r), (left_end - outer.left + 1) * 2);
        }
        // With outer columns 10 to 30 and a hole at 15 to 20, the left part is 10 to 14 and the
        // right part starts at 21, 22 bytes into the saved row.
        const int right_start = std::max(outer.left, hole->right + 1);
        if (right_start <= outer.right) {
            move_scr_mem(save + (right_start - outer.left) * 2, buffer_cell(right_start, r),
                         (outer.right - right_start + 1) * 2);
        }
    }
}

} // namespace detail

void win_redraw(int handle) {
    if (!detail::handle_in_range(handle) || w[handle].buffer == nullptr ||
        win_validate(handle) == -1) {
        return;
    }
    detail::paint_cells(w[handle].buffer, detail::outer_rect(w[handle]), nullptr);
    display_cursor();
}

void win_redraw_all() {
    detail::check_stack();
    const int top = scr.list[scr.ptr];
    window_structure& top_window = w[top];
    // An existing buffer is kept as it is: after win_delete_top the screen still shows the closed
    // window there, so saving again would overwrite good cells.
    const bool top_saved =
        top_window.buffer != nullptr || (top == scr.active && detail::save_active_window());
    if (!top_saved) {
        // The top window's cells are only on the screen: paint the others around them, straight
        // onto the screen, so that nothing is written through a missing buffer.
        const detail::rect hole = detail::outer_rect(top_window);
        for (int i = 0; i < scr.ptr; ++i) {
            const window_structure& below = w[scr.list[i]];
            if (below.buffer != nullptr) {
                detail::paint_cells(below.buffer, detail::outer_rect(below), &hole);
            }
        }
        display_cursor();
        return;
    }

    const far_ptr screen = scr.buffer;
    const int size = scr.rows * scr.columns * 2;
    auto composing = pc::heap_bytes_alloc(static_cast<std::size_t>(size));
    if (composing) {
        scr.buffer = composing.get();
    }
    for (int i = 0; i <= scr.ptr; ++i) {
        win_redraw(scr.list[i]);
    }
    // Freed only after the loop, because win_redraw skips a window without a buffer. From here the
    // top window's cells live on the screen alone.
    pc::heap_free(top_window.buffer);
    top_window.buffer = nullptr;
    if (composing) {
        scr.buffer = screen;
        move_scr_mem(composing.get(), scr.buffer, size);
    }
}

} // namespace b800
