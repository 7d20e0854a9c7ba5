/*
 * Reads input through a mouse filter that turns a press outside the window into Esc and answers
 * none to other mouse actions.
 */
#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "tour/tour.h"

namespace b800::tour {

std::uint16_t read_demo_key(int handle) {
    return read_key_or_mouse([handle](const mouse_action& a) {
        const bool outside = !cell_in_window(a, handle);
        return a.what == mouse_action::kind::press && outside ? keys::esc : mouse_keys::none;
    });
}

} // namespace b800::tour
