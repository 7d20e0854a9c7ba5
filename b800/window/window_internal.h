#pragma once
// The window manager's own helpers, shared by its files and not offered to programs.
#include <cstdint>

#include "b800/screen/buffer_cell.h"
#include "b800/screen/screen.h"

namespace b800 {

// Paints one open window's save buffer onto scr.buffer at its outer rectangle.
void win_redraw(int handle);
// Switches the redirection of output into `handle`'s save buffer on and, called again, off.
void win_point(int handle);

namespace detail {

inline constexpr int max_handles = 16;

inline bool handle_in_range(int handle) {
    return handle >= 0 && handle < max_handles;
}

// Absolute 1-based rectangle, inclusive.
struct rect {
    int top;
    int bottom;
    int left;
    int right;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool contains_row(int r) const { return r >= top && r <= bottom; }
};

// A window's interior widened by its frame: the cells its save buffer holds.
inline rect outer_rect(const window_structure& win) {
    const int f = win.frame == 1 ? 1 : 0;
    return {win.top - f, win.bottom + f, win.left - f, win.right + f};
}

// Ends the program with "too many windows" when the stack pointer has left 0 … 15.
void check_stack();

// win_save that tells whether the save buffer could be obtained; false changes nothing.
bool save_active_window();

// Copies a save buffer onto scr.buffer at `outer`, leaving out the cells inside `hole` when
// one is given.
void paint_cells(const std::uint8_t* save, const rect& outer, const rect* hole);

} // namespace detail
} // namespace b800
