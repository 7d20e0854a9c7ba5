#include "b800/pc/heap.h"
#include "b800/window/window.h"
#include "b800/window/window_internal.h"

namespace b800 {

void win_pop_top(int handle) {
    if (!detail::handle_in_range(handle) || handle == 0 || handle == scr.active) {
        return;
    }
    const int position = win_validate(handle);
    if (position == -1 || !detail::save_active_window()) {
        return;
    }
    for (int i = position; i < scr.ptr; ++i) {
        scr.list[i] = scr.list[i + 1];
    }
    scr.list[scr.ptr] = static_cast<std::int16_t>(handle);
    // Only the raised window changes on the screen: the others were right and stay right
    // wherever it does not cover them.
    win_redraw(handle);
    scr.active = static_cast<std::int16_t>(handle);
    pc::heap_free(w[handle].buffer);
    w[handle].buffer = nullptr;
    update_margins();
    display_cursor();
}

void win_insert(int handle, int position) {
    if (!detail::handle_in_range(handle) || handle == 0) {
        return;
    }
    // Position 0 would go under the full screen; above scr.ptr lie the free handles.
    if (position < 1 || position > scr.ptr) {
        return;
    }
    if (position == scr.ptr) {
        win_pop_top(handle);
        return;
    }
    if (scr.list[position] == handle) {
        return;
    }
    const int from = win_validate(handle);
    if (from == -1 || !detail::save_active_window()) {
        return;
    }
    if (position > from) {
        for (int i = from; i < position; ++i) {
            scr.list[i] = scr.list[i + 1];
        }
    } else {
        for (int i = from; i > position; --i) {
            scr.list[i] = scr.list[i - 1];
        }
    }
    scr.list[position] = static_cast<std::int16_t>(handle);
    win_redraw_all();
    if (scr.list[scr.ptr] != scr.active) {
        // The active window went down: the one now on top takes over, its save buffer already
        // released by the repaint.
        scr.active = scr.list[scr.ptr];
        update_margins();
        display_cursor();
    }
}

} // namespace b800
