/*
 * Redirects output to a heap copy of the cell buffer with action 1 and copies the result back with
 * action 0. In between, cursor calls are only recorded, because scr.update is off.
 */
#include "b800/pc/heap.h"
#include "b800/screen/region_internal.h"
#include "b800/screen/reset_internal.h"
#include "b800/screen/screen.h"

namespace b800 {

namespace {
// The composition in progress: the copy output goes to, and what to put back when it is shown.
struct composition {
    std::uint8_t* v_screen = nullptr;
    std::uint8_t* orig_screen = nullptr; // non-null exactly while output is redirected
    std::int16_t old_snow = 0;
    std::int16_t old_update = 0;
};
composition state;

int buffer_bytes() {
    return scr.rows * scr.columns * 2;
}
} // namespace

// Does not put scr.buffer back, which may still point into the freed copy; reset_toolkit_state
// clears scr right after.
void detail::reset_alt_screen() {
    pc::heap_free(state.v_screen);
    state = composition{};
}

void alt_screen(int action) {
    if (action == 1) {
        if (state.orig_screen != nullptr) {
            return;
        }
        require_screen();
        auto* copy =
            static_cast<std::uint8_t*>(pc::heap_alloc(static_cast<std::size_t>(buffer_bytes())));
        // Without memory, output simply keeps going to the screen.
        if (copy == nullptr) {
            return;
        }
        state.old_update = scr.update;
        scr.update = 0;
        state.old_snow = scr.snow;
        state.orig_screen = scr.buffer;
        state.v_screen = copy;
        move_scr_mem(scr.buffer, state.v_screen, buffer_bytes());
        // Switched off only after the copy above, which still reads display memory.
        scr.snow = 0;
        scr.buffer = state.v_screen;
    } else if (action == 0) {
        if (state.orig_screen == nullptr) {
            return;
        }
        scr.buffer = state.orig_screen;
        scr.snow = state.old_snow;
        move_scr_mem(state.v_screen, scr.buffer, buffer_bytes());
        // Must precede the two cursor calls, which would otherwise only record.
        scr.update = state.old_update;
        set_cursor(w[scr.active].start, w[scr.active].end);
        gotoxy(w[scr.active].x, w[scr.active].y);
        pc::heap_free(state.v_screen);
        state.v_screen = nullptr;
        state.orig_screen = nullptr;
    }
}

} // namespace b800
