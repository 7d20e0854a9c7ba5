#pragma once
// The mouse in both pick lists.
#include <cstdint>

#include "b800/input/keys.h"
#include "b800/input/mouse.h"

namespace b800::detail {

// What an action means to a pick list: the wheel moves the highlight as Up and Down do, and a
// press of the left button outside the list's window leaves as Esc does. A press inside goes to
// `entry_at`, which gives the entry under that cell of the window or -1: a press on the
// highlighted entry chooses it as Enter does, one on another entry highlights it through
// `highlight`, and the list is drawn again.
template <typename EntryAt, typename Highlight>
std::uint16_t pick_list_mouse(const mouse_action& a, int highlighted, EntryAt entry_at,
                              Highlight highlight) {
    if (a.what == mouse_action::kind::wheel) {
        return a.wheel < 0 ? keys::up : keys::down;
    }
    if (a.what != mouse_action::kind::press || a.button != 0) {
        return mouse_keys::none;
    }
    const auto cell = cell_in_active_region(a);
    if (!cell) {
        return keys::esc;
    }
    const int entry = entry_at(*cell);
    if (entry < 0) {
        return mouse_keys::none;
    }
    if (entry == highlighted) {
        return keys::enter;
    }
    highlight(entry);
    return mouse_keys::changed;
}

} // namespace b800::detail
