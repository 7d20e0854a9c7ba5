#include "b800/window/window.h"
#include "b800/window/window_internal.h"

namespace b800 {

namespace {

// What scr held before output was pointed into a save buffer.
struct redirection {
    bool in_use = false;
    far_ptr hold_screen = nullptr;
    std::int16_t active = 0;
    std::int16_t page = 0;
    std::int16_t t = 0, b = 0, l = 0, r = 0;
    std::int16_t rows = 0, columns = 0;
    std::int16_t update = 0;
};
redirection saved;

// Runs one output primitive in window `handle`: straight on the screen for the active window,
// inside the save buffer for a covered one. Handles that are not open get nothing.
template <class Primitive> void in_window(int handle, Primitive primitive) {
    if (win_validate(handle) == -1) {
        return;
    }
    if (w[handle].buffer == nullptr) {
        primitive();
        return;
    }
    win_point(handle);
    primitive();
    win_point(handle);
}

} // namespace

void win_point(int handle) {
    if (!detail::handle_in_range(handle) || w[handle].buffer == nullptr) {
        return;
    }
    if (saved.in_use) {
        scr.update = saved.update;
        scr.top = saved.t;
        scr.bottom = saved.b;
        scr.left = saved.l;
        scr.right = saved.r;
        scr.page = saved.page;
        scr.rows = saved.rows;
        scr.columns = saved.columns;
        scr.buffer = saved.hold_screen;
        scr.active = saved.active;
        saved.in_use = false;
        return;
    }
    saved = {true,     scr.buffer, scr.active, scr.page,    scr.top,   scr.bottom,
             scr.left, scr.right,  scr.rows,   scr.columns, scr.update};
    // The cursor routines only record into the window's entry: the hardware cursor belongs to
    // the active window and stays with it.
    scr.update = 0;
    scr.active = static_cast<std::int16_t>(handle);
    scr.buffer = w[handle].buffer;
    // The save buffer becomes a screen of the outer rectangle's size whose active region is the
    // interior, one cell in from each edge when framed, so the frame is never touched.
    const window_structure& win = w[handle];
    const int f = win.frame == 1 ? 1 : 0;
    scr.rows = static_cast<std::int16_t>(win.bottom - win.top + 1 + 2 * f);
    scr.columns = static_cast<std::int16_t>(win.right - win.left + 1 + 2 * f);
    scr.top = static_cast<std::int16_t>(1 + f);
    scr.bottom = static_cast<std::int16_t>(scr.rows - f);
    scr.left = static_cast<std::int16_t>(1 + f);
    scr.right = static_cast<std::int16_t>(scr.columns - f);
}

void win_print(int handle, int x, int y, const char* string) {
    in_window(handle, [&] { print(x, y, string); });
}
void win_cls(int handle) {
    in_window(handle, [] { cls(); });
}
void win_ceol(int handle, int x, int y) {
    in_window(handle, [&] { ceol(x, y); });
}
void win_scroll_up(int handle, int lines) {
    in_window(handle, [&] { scroll_up(lines); });
}
void win_scroll_down(int handle, int lines) {
    in_window(handle, [&] { scroll_down(lines); });
}
void win_gotoxy(int handle, int x, int y) {
    in_window(handle, [&] { gotoxy(x, y); });
}

std::uint8_t win_what_attt(int handle) {
    return detail::handle_in_range(handle) ? w[handle].attribute : 0;
}

void win_set_attr(int handle, std::uint8_t attribute) {
    if (detail::handle_in_range(handle)) {
        w[handle].attribute = attribute;
    }
}

} // namespace b800
