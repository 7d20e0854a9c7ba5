#include "b800/pc/heap.h"
#include "b800/pc/process.h"
#include "b800/window/window.h"
#include "b800/window/window_internal.h"

namespace b800 {

namespace detail {

void check_stack() {
    if (scr.ptr >= 0 && scr.ptr < max_handles) {
        return;
    }
    cls();
    pc::exit_with_line("too many windows", 1);
}

bool save_active_window() {
    check_stack();
    window_structure& win = w[scr.active];
    // The margins in scr, not the entry's: they agree between window operations, and a move
    // saves before it shifts the entry.
    rect outer{scr.top, scr.bottom, scr.left, scr.right};
    if (win.frame == 1) {
        outer = {outer.top - 1, outer.bottom + 1, outer.left - 1, outer.right + 1};
    }
    const int row_bytes = outer.width() * 2;
    if (win.buffer == nullptr) {
        win.buffer = static_cast<std::uint8_t*>(
            pc::heap_alloc(static_cast<std::size_t>(row_bytes) * outer.height()));
        if (win.buffer == nullptr) {
            return false;
        }
    }
    std::uint8_t* to = win.buffer;
    for (int r = outer.top; r <= outer.bottom; ++r, to += row_bytes) {
        move_scr_mem(buffer_cell(outer.left, r), to, row_bytes);
    }
    return true;
}

} // namespace detail

void win_save() {
    detail::save_active_window();
}

} // namespace b800
