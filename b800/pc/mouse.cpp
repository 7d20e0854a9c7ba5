/*
 * Turns host events into mouse driver state and serves that state to programs through int33.
 * Events given in cells become virtual pixels and pass through mouse_at_pixel, which limits the
 * position, adds up motion, updates the button records and then calls the installed handler. int33
 * works on the same mouse_state of the current machine, and some of its functions clear what they
 * report. Until function 00h has found a mouse, events are dropped and the other functions return
 * at once.
 */
#include "b800/pc/mouse.h"

#include <algorithm>
#include <utility>

#include "b800/pc/machine.h"
#include "b800/pc/mouse_internal.h"
#include "b800/pc/video_state_internal.h"

namespace b800 {

namespace pc {

namespace {
std::function<int()>& host() {
    static std::function<int()> on_reset;
    return on_reset;
}

// The virtual screen has 8 × 8 pixels to a cell (16 across in the 40-column modes), 640 × 200
// at 80 × 25 and wider or taller in the larger text modes.
int virtual_width(const machine& m) {
    // 132 columns give 1056 pixels; 40 columns would give 320 and are raised to 640, which makes
    // cell_width 16 there.
    return std::max(mouse_virtual_width, columns_of_mode(m.mode) * 8);
}

int virtual_height(const machine& m) {
    return std::max(mouse_virtual_height, m.rows * 8);
}

int cell_width(const machine& m) {
    return virtual_width(m) / columns_of_mode(m.mode);
}

std::uint16_t word(int v) {
    return static_cast<std::uint16_t>(v);
}

// Holds a motion count at the ends of the signed 16-bit range, so that word() hands it to a
// register without wrapping.
int clamp_word(int v) {
    return std::clamp(v, -32768, 32767);
}

void keep_within_limits(mouse_state& mouse) {
    mouse.x = std::clamp(mouse.x, mouse.min_x, mouse.max_x);
    mouse.y = std::clamp(mouse.y, mouse.min_y, mouse.max_y);
}

void reset(machine& m) {
    // A host's answer takes the place of the configured button count, even when it is 0.
    const int buttons = host() ? host()() : m.config.mouse_buttons;
    mouse_state& mouse = m.mouse;
    // Replacing the whole state also drops the handler, its mask, the button records and the
    // motion counts, and hides the pointer again.
    mouse = mouse_state{};
    mouse.installed = buttons > 0;
    mouse.buttons_fitted = buttons;
    mouse.max_x = virtual_width(m) - 1;
    mouse.max_y = virtual_height(m) - 1;
    mouse.x = virtual_width(m) / 2;
    mouse.y = virtual_height(m) / 2;
}

std::uint16_t condition_of(mouse_action what, int button) {
    switch (what) {
    case mouse_action::press:
        // Each button's press and release bits lie two above those of the button before: a press
        // shifts 02h to 08h for the right button and to 20h for the middle one.
        return static_cast<std::uint16_t>(mouse_left_pressed << (2 * button));
    case mouse_action::release:
        return static_cast<std::uint16_t>(mouse_left_released << (2 * button));
    case mouse_action::move:
        return mouse_moved;
    case mouse_action::wheel:
        return mouse_wheel_turned;
    }
    return 0;
}

void set_limits(int& low, int& high, int a, int b) {
    // Ordering the pair keeps low from exceeding high, which std::clamp requires in
    // keep_within_limits.
    low = std::min(a, b);
    high = std::max(a, b);
}
} // namespace

// Limits a program set with functions 07h and 08h are lost here, while the handler, counts and
// pointer counter stay.
void mouse_follow_mode(machine& m) {
    mouse_state& mouse = m.mouse;
    if (!mouse.installed) {
        return;
    }
    mouse.min_x = 0;
    mouse.min_y = 0;
    mouse.max_x = virtual_width(m) - 1;
    mouse.max_y = virtual_height(m) - 1;
    keep_within_limits(mouse);
}

void set_mouse_event_handler(std::uint16_t mask, mouse_event_handler handler) {
    mouse_state& mouse = current().mouse;
    mouse.handler_mask = mask;
    mouse.handler = std::move(handler);
}

void set_mouse_host(std::function<int()> on_reset) {
    host() = std::move(on_reset);
}

void mouse_at_pixel(mouse_action what, int button, int x, int y, int wheel_steps) {
    mouse_state& mouse = current().mouse;
    // Moves and wheel turns arrive from at_cell as button 0, so they pass wherever a button is
    // fitted; on a two-button mouse, events of button 2 are dropped.
    if (!mouse.installed || button < 0 || button >= mouse.buttons_fitted) {
        return;
    }
    const int old_x = mouse.x;
    const int old_y = mouse.y;
    mouse.x = x;
    mouse.y = y;
    keep_within_limits(mouse);
    // Motion is measured after limiting, so pushing against an edge adds nothing. Vertical pixels
    // count double: one row down is 8 pixels and 16 mickeys.
    mouse.mickeys_x = clamp_word(mouse.mickeys_x + (mouse.x - old_x));
    mouse.mickeys_y = clamp_word(mouse.mickeys_y + 2 * (mouse.y - old_y));
    std::uint16_t condition = condition_of(what, button);
    // A press, release or wheel turn at a new position also reports motion: a left press there has
    // condition 03h.
    if (what != mouse_action::move && (mouse.x != old_x || mouse.y != old_y)) {
        condition |= mouse_moved;
    }
    mouse_button_counts& counts = mouse.counts[static_cast<std::size_t>(button)];
    const auto bit = static_cast<std::uint8_t>(1 << button);
    switch (what) {
    case mouse_action::press:
        mouse.buttons |= bit;
        // The count stops at 7FFFh instead of wrapping; the position is still updated.
        counts.presses = static_cast<std::uint16_t>(std::min(counts.presses + 1, 0x7FFF));
        counts.press_x = word(mouse.x);
        counts.press_y = word(mouse.y);
        break;
    case mouse_action::release:
        mouse.buttons &= static_cast<std::uint8_t>(~bit);
        counts.releases = static_cast<std::uint16_t>(std::min(counts.releases + 1, 0x7FFF));
        counts.release_x = word(mouse.x);
        counts.release_y = word(mouse.y);
        break;
    case mouse_action::wheel:
        // Limited to a signed byte, since function 03h returns it in BH.
        mouse.wheel = std::clamp(mouse.wheel + wheel_steps, -128, 127);
        break;
    case mouse_action::move:
        break;
    }
    if (mouse.handler && (condition & mouse.handler_mask) != 0) {
        // The handler may reset the driver; it gets a copy of what happened.
        const mouse_event event{condition, mouse.buttons, mouse.x, mouse.y,
                                what == mouse_action::wheel ? wheel_steps : 0};
        // The function object is copied as well, because a handler that resets the driver or
        // installs another would otherwise destroy the one being run.
        auto handler = mouse.handler;
        handler(event);
    }
}

namespace {
void at_cell(mouse_action what, int button, int col, int row, int wheel_steps = 0) {
    const int width = cell_width(current());
    // Cells are 1-based: column 10 starts at pixel 72 in an 80-column mode and at 144 in a
    // 40-column one.
    mouse_at_pixel(what, button, (col - 1) * width, (row - 1) * mouse_row_pixels, wheel_steps);
}
} // namespace

void mouse_press(int button, int col, int row) {
    at_cell(mouse_action::press, button, col, row);
}
void mouse_release(int button, int col, int row) {
    at_cell(mouse_action::release, button, col, row);
}
void mouse_move(int col, int row) {
    at_cell(mouse_action::move, mouse_left, col, row);
}
void mouse_wheel(int steps, int col, int row) {
    at_cell(mouse_action::wheel, mouse_left, col, row, steps);
}

void wait_for_input(const char* wait) {
    current().key_wait(wait);
}

} // namespace pc

void int33(registers& r) {
    pc::machine& m = pc::current();
    pc::mouse_state& mouse = m.mouse;
    if (r.ax != 0 && !mouse.installed) {
        return;
    }
    switch (r.ax) {
    case 0x00:
        pc::reset(m);
        r.ax = mouse.installed ? 0xFFFF : 0;
        r.bx = static_cast<std::uint16_t>(mouse.buttons_fitted);
        break;
    case 0x01:
        // A reset leaves the counter at -1, so one show makes the pointer visible; after two hides
        // in a row it takes two shows.
        mouse.pointer_counter = std::min(mouse.pointer_counter + 1, 0);
        break;
    case 0x02:
        mouse.pointer_counter = std::max(mouse.pointer_counter - 1, -32768);
        break;
    case 0x03:
        r.bx = mouse.buttons;
        // BX is assigned whole before this, since the button assignment would otherwise wipe BH.
        // One step away from the user reads as FFh.
        r.set_bh(static_cast<std::uint8_t>(static_cast<std::int8_t>(mouse.wheel)));
        mouse.wheel = 0;
        r.cx = pc::word(mouse.x);
        r.dx = pc::word(mouse.y);
        break;
    case 0x04:
        mouse.x = static_cast<std::int16_t>(r.cx);
        mouse.y = static_cast<std::int16_t>(r.dx);
        pc::keep_within_limits(mouse);
        break;
    case 0x05:
    case 0x06: {
        // There are records for three buttons only; for a larger BX the registers stay as they
        // were.
        if (r.bx >= 3) {
            break;
        }
        pc::mouse_button_counts& counts = mouse.counts[r.bx];
        // Decided before AX is overwritten with the buttons, because the lines below still need to
        // know which function was called.
        const bool press = r.ax == 0x05;
        r.ax = mouse.buttons;
        r.bx = press ? counts.presses : counts.releases;
        r.cx = press ? counts.press_x : counts.release_x;
        r.dx = press ? counts.press_y : counts.release_y;
        (press ? counts.presses : counts.releases) = 0;
        break;
    }
    case 0x07:
        // The registers are read as signed, so FFFFh is a limit of -1. Pulling the pointer inside
        // adds no mickeys.
        pc::set_limits(mouse.min_x, mouse.max_x, static_cast<std::int16_t>(r.cx),
                       static_cast<std::int16_t>(r.dx));
        pc::keep_within_limits(mouse);
        break;
    case 0x08:
        pc::set_limits(mouse.min_y, mouse.max_y, static_cast<std::int16_t>(r.cx),
                       static_cast<std::int16_t>(r.dx));
        pc::keep_within_limits(mouse);
        break;
    case 0x0B:
        r.cx = pc::word(mouse.mickeys_x);
        r.dx = pc::word(mouse.mickeys_y);
        mouse.mickeys_x = 0;
        mouse.mickeys_y = 0;
        break;
    default:
        break;
    }
}

} // namespace b800
