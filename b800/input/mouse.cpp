/*
 * Turns mouse driver events into a queue of actions and lets the keyboard waits answer with a key
 * made from one of them. The driver calls take, which appends to the queue; wait_once empties it
 * from the front through the caller's mapping, and next_mouse_action pops it directly. mouse_start
 * must succeed first: until then the waits fall back to plain keyboard reads. The last two
 * functions translate display cells into window coordinates.
 */
#include "b800/input/mouse.h"

#include <cstdlib>
#include <deque>

#include "b800/input/keyboard.h"
#include "b800/pc/bios.h"
#include "b800/pc/console.h"
#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"
#include "b800/screen/screen.h"

namespace b800 {

namespace {

constexpr std::uint16_t taken_events = pc::mouse_moved | pc::mouse_left_pressed |
                                       pc::mouse_left_released | pc::mouse_right_pressed |
                                       pc::mouse_right_released | pc::mouse_middle_pressed |
                                       pc::mouse_middle_released | pc::mouse_wheel_turned;

std::deque<mouse_action>& queue() {
    static std::deque<mouse_action> actions;
    return actions;
}

// The driver's cells are 8 virtual pixels wide, 16 in the 40-column modes.
int cell_width() {
    // Function 0Fh returns the column count in AH, overwriting the function number put there.
    registers r;
    r.set_ah(0x0F);
    int10(r);
    return r.ah() == 40 ? 16 : 8;
}

mouse_action at(const pc::mouse_event& e, mouse_action::kind what) {
    mouse_action a;
    a.what = what;
    a.x = e.x;
    a.y = e.y;
    // Pixels count from 0 and cells from 1: with cells 8 wide, x = 79 gives 79 / 8 + 1 = 10.
    a.col = e.x / cell_width() + 1;
    a.row = e.y / pc::mouse_row_pixels + 1;
    a.buttons = e.buttons;
    a.shift_flags = pc::current().shift_flags;
    return a;
}

// The driver's handler: one action per button change, a drag per move with a button held, one
// action per wheel step.
void take(const pc::mouse_event& e) {
    // Each button's press and release bits lie two above the previous button's, so b = 1 shifts
    // the left masks by 2 onto the right button. One event can queue several actions.
    for (int b = 0; b < 3; ++b) {
        if ((e.condition & (pc::mouse_left_pressed << (2 * b))) != 0) {
            mouse_action a = at(e, mouse_action::kind::press);
            a.button = b;
            queue().push_back(a);
        }
        if ((e.condition & (pc::mouse_left_released << (2 * b))) != 0) {
            mouse_action a = at(e, mouse_action::kind::release);
            a.button = b;
            queue().push_back(a);
        }
    }
    const bool button_change = (e.condition & ~(pc::mouse_moved | pc::mouse_wheel_turned)) != 0;
    // The condition must be a move and nothing else, so a move reported together with a press or
    // wheel step adds no drag.
    if (e.condition == pc::mouse_moved && e.buttons != 0 && !button_change) {
        queue().push_back(at(e, mouse_action::kind::drag));
    }
    if ((e.condition & pc::mouse_wheel_turned) != 0) {
        for (int n = 0; n < std::abs(e.wheel); ++n) {
            mouse_action a = at(e, mouse_action::kind::wheel);
            a.wheel = e.wheel < 0 ? -1 : 1;
            queue().push_back(a);
        }
    }
}

bool key_waiting() {
    // Zero is a valid pending character, so only negative values mean that nothing is held.
    const pc::machine& m = pc::current();
    return !m.key_buffer.empty() || m.ungetch_char >= 0 || m.getch_pending >= 0;
}

// The key to give the caller: a waiting key, or the first mouse action `on_mouse` gives one for.
// An empty wait is named after the keyboard read it stands in for.
std::optional<std::uint16_t> wait_once(const mouse_to_key& on_mouse, const char* wait) {
    if (!mouse_running()) {
        queue().clear();
        return std::nullopt;
    }
    while (!queue().empty()) {
        // Copied and removed before the callback runs, so an action is never offered twice, even
        // if the callback throws.
        const mouse_action a = queue().front();
        queue().pop_front();
        if (const std::uint16_t key = on_mouse(a); key != mouse_keys::none) {
            return key;
        }
    }
    if (!key_waiting()) {
        pc::wait_for_input(wait);
    }
    // Empty tells the caller to test keys and queue again, since the wait may have ended for
    // either.
    return std::nullopt;
}
} // namespace

bool mouse_start() {
    queue().clear();
    registers r;
    r.ax = 0x00;
    int33(r);
    // The reset answers FFFFh in AX when a driver is present.
    if (r.ax != 0xFFFF) {
        return false;
    }
    pc::set_mouse_event_handler(taken_events, take);
    return true;
}

bool mouse_running() {
    const pc::mouse_state& mouse = pc::current().mouse;
    return mouse.installed && mouse.handler;
}

std::uint16_t read_key_or_mouse(const mouse_to_key& on_mouse) {
    // Queued actions go before a waiting key; those mapped to none are dropped.
    while (!key_waiting() || (mouse_running() && !queue().empty())) {
        if (!mouse_running()) {
            return read_key_code();
        }
        if (const auto key = wait_once(on_mouse, "INT 16h function 00h")) {
            return *key;
        }
    }
    return read_key_code();
}

void get_key_or_mouse(char* ch, char* ext, const mouse_to_key& on_mouse) {
    while (!key_waiting() || (mouse_running() && !queue().empty())) {
        if (!mouse_running()) {
            break;
        }
        if (const auto key = wait_once(on_mouse, "getch")) {
            *ch = static_cast<char>(*key & 0xFF);
            // Key 4B00h gives *ch = 0 and *ext = 4Bh; for 1C0Dh *ch is 0Dh and *ext stays as it
            // was.
            if (*ch == 0) {
                *ext = static_cast<char>(*key >> 8);
            }
            return;
        }
    }
    get_key(ch, ext);
}

int getch_or_click() {
    const auto press = [](const mouse_action& a) {
        return a.what == mouse_action::kind::press ? mouse_keys::changed : mouse_keys::none;
    };
    // Here a waiting key wins and leaves the queue untouched.
    while (mouse_running() && !key_waiting()) {
        if (wait_once(press, "getch")) {
            return -1;
        }
    }
    return getch();
}

std::optional<mouse_action> next_mouse_action() {
    if (!mouse_running() || queue().empty()) {
        return std::nullopt;
    }
    const mouse_action a = queue().front();
    queue().pop_front();
    return a;
}

std::optional<window_cell> cell_in_window(const mouse_action& action, int handle) {
    // Rejects -1, the handle of a window that could not be opened, before it indexes the table.
    if (handle < 0 || handle >= static_cast<int>(std::size(w))) {
        return std::nullopt;
    }
    const window_structure& win = w[handle];
    if (action.col < win.left || action.col > win.right || action.row < win.top ||
        action.row > win.bottom) {
        return std::nullopt;
    }
    // With left = 10, column 12 becomes 3.
    return window_cell{action.col - win.left + 1, action.row - win.top + 1};
}

std::optional<window_cell> cell_in_active_region(const mouse_action& action) {
    if (action.col < scr.left || action.col > scr.right || action.row < scr.top ||
        action.row > scr.bottom) {
        return std::nullopt;
    }
    return window_cell{action.col - scr.left + 1, action.row - scr.top + 1};
}

} // namespace b800
