#include <algorithm>

#include "b800/pc/heap.h"
#include "b800/pc/text_page.h"
#include "b800/window/window.h"
#include "b800/window/window_internal.h"

namespace b800 {

namespace {

struct placement {
    int x;
    int y;
    int width;
    int height;
};

// Brings the interior onto the screen so that the outer rectangle fits: a window reaching past
// the right or bottom edge is moved back until it ends on the last column or row.
placement place_on_screen(placement p, bool framed) {
    const int f = framed ? 1 : 0;
    p.width = std::clamp(p.width, 1, scr.columns - 2 * f);
    p.height = std::clamp(p.height, 1, scr.rows - 2 * f);
    // Capping the corner first keeps the sums below from overflowing; a window that far out
    // is moved back all the same.
    p.x = std::clamp(p.x, 1 + f, static_cast<int>(scr.columns));
    p.y = std::clamp(p.y, 1 + f, static_cast<int>(scr.rows));
    if (p.x + p.width - 1 + f > scr.columns) {
        p.x = scr.columns - p.width + 1 - f;
    }
    if (p.y + p.height - 1 + f > scr.rows) {
        p.y = scr.rows - p.height + 1 - f;
    }
    return p;
}

void set_normal_cursor_shape(window_structure& win) {
    const pc::cursor_shape underline =
        (scr.mode == 7 ? pc::mono_cursor_shapes : pc::colour_cursor_shapes)[pc::cursor_underline];
    win.start = underline.start;
    win.end = underline.end;
    cursor(pc::cursor_underline);
}

} // namespace

int win_make(int x, int y, int width, int height, const char* array, const char* title,
             std::uint8_t frame_attr, std::uint8_t win_attr) {
    if (scr.ptr == detail::max_handles - 1) {
        return -1;
    }
    detail::check_stack();
    const bool framed = array != nullptr && array[0] != '\0';
    const placement p = place_on_screen({x, y, width, height}, framed);
    const int handle = scr.list[scr.ptr + 1];
    if (!detail::save_active_window()) {
        return -1;
    }

    ++scr.ptr;
    scr.active = static_cast<std::int16_t>(handle);
    scr.top = 1;
    scr.bottom = scr.rows;
    scr.left = 1;
    scr.right = scr.columns;
    window_structure& win = w[handle];
    win.frame = framed ? 1 : 0;
    if (framed) {
        draw_frame(p.x - 1, p.y - 1, p.width, p.height, array, title, frame_attr);
    }
    scr.current = win_attr;
    win.attribute = win_attr;
    win.top = static_cast<std::int16_t>(p.y);
    win.bottom = static_cast<std::int16_t>(p.y + p.height - 1);
    win.left = static_cast<std::int16_t>(p.x);
    win.right = static_cast<std::int16_t>(p.x + p.width - 1);
    update_margins();
    set_normal_cursor_shape(win);
    cls();
    return scr.active;
}

int win_center(int width, int height, const char* array, const char* title, std::uint8_t frame_attr,
               std::uint8_t win_attr) {
    return win_make(scr.columns / 2 - width / 2, scr.rows / 2 - height / 2, width, height, array,
                    title, frame_attr, win_attr);
}

int win_validate(int handle) {
    if (!detail::handle_in_range(handle)) {
        return -1;
    }
    const int top = std::min<int>(scr.ptr, detail::max_handles - 1);
    for (int i = 0; i <= top; ++i) {
        if (scr.list[i] == handle) {
            return i;
        }
    }
    return -1;
}

void win_delete(int handle) {
    if (!detail::handle_in_range(handle) || handle == 0) {
        return;
    }
    if (handle == scr.active) {
        win_delete_top();
        return;
    }
    const int position = win_validate(handle);
    if (position == -1) {
        return;
    }
    for (int i = position; i < scr.ptr; ++i) {
        scr.list[i] = scr.list[i + 1];
    }
    scr.list[scr.ptr] = static_cast<std::int16_t>(handle);
    pc::heap_free(w[handle].buffer);
    w[handle].buffer = nullptr;
    --scr.ptr;
    // The repaint saves the active window first; when its save buffer cannot be had, the
    // others are painted around its cells.
    win_redraw_all();
}

void win_delete_top() {
    detail::check_stack();
    if (scr.ptr == 0) {
        return;
    }
    --scr.ptr;
    scr.active = scr.list[scr.ptr];
    update_margins();
    win_redraw_all();
}

} // namespace b800
