/*
 * Moves an open window towards one screen edge, as far as asked or as far as there is room, and
 * repaints the screen. The public functions differ only in the direction they pass on. The order
 * in move_window matters: check the handle, measure the room, save the top window's cells, shift
 * the entry, repaint.
 */
#include <algorithm>

#include "b800/window/window.h"
#include "b800/window/window_internal.h"

namespace b800 {

namespace {

enum class direction { up, down, left, right };

// Cells between the window's outer edge on that side and the screen's edge.
int room_towards(const window_structure& win, direction d) {
    const detail::rect outer = detail::outer_rect(win);
    switch (d) {
    case direction::up:
        return outer.top - 1;
    case direction::down:
        return scr.rows - outer.bottom;
    case direction::left:
        return outer.left - 1;
    case direction::right:
        return scr.columns - outer.right;
    }
    return 0;
}

// Both opposite edges change by the same amount, so the size stays; the caller has already limited
// the amount to the room left.
void shift(window_structure& win, direction d, int amount) {
    switch (d) {
    case direction::up:
        win.top = static_cast<std::int16_t>(win.top - amount);
        win.bottom = static_cast<std::int16_t>(win.bottom - amount);
        break;
    case direction::down:
        win.top = static_cast<std::int16_t>(win.top + amount);
        win.bottom = static_cast<std::int16_t>(win.bottom + amount);
        break;
    case direction::left:
        win.left = static_cast<std::int16_t>(win.left - amount);
        win.right = static_cast<std::int16_t>(win.right - amount);
        break;
    case direction::right:
        win.left = static_cast<std::int16_t>(win.left + amount);
        win.right = static_cast<std::int16_t>(win.right + amount);
        break;
    }
}

void move_window(int handle, int amount, direction d) {
    // A negative amount would pass the limit below and move the window the other way, where no
    // room was measured.
    if (!detail::handle_in_range(handle) || amount < 0 || win_validate(handle) == -1) {
        return;
    }
    window_structure& win = w[handle];
    const int room = room_towards(win, d);
    if (room <= 0) {
        return;
    }
    // The repaint paints the top window from its save buffer, so it is saved first whichever
    // window moves; without it nothing moves.
    if (!detail::save_active_window()) {
        return;
    }
    // With 4 cells of room a request for 10 moves the window by 4.
    shift(win, d, std::min(amount, room));
    win_redraw_all();
    // scr holds its own copy of the active window's margins, and the next save reads the screen
    // through them, so they must follow the shifted entry.
    if (handle == scr.active) {
        update_margins();
        display_cursor();
    }
}

} // namespace

void win_up(int handle, int amount) {
    move_window(handle, amount, direction::up);
}
void win_down(int handle, int amount) {
    move_window(handle, amount, direction::down);
}
void win_left(int handle, int amount) {
    move_window(handle, amount, direction::left);
}
void win_right(int handle, int amount) {
    move_window(handle, amount, direction::right);
}

} // namespace b800
