#include "b800/term/mouse_report_internal.h"

#include <cstdint>

namespace b800::term {

namespace {
// The button number's bits: the button (0 left, 1 middle, 2 right, 3 none) in the low two,
// then Shift, Meta (Alt), Ctrl, a move, the wheel, and buttons beyond the wheel.
constexpr std::uint32_t button_bits = 0x03;
constexpr std::uint32_t shift_bit = 0x04;
constexpr std::uint32_t alt_bit = 0x08;
constexpr std::uint32_t ctrl_bit = 0x10;
constexpr std::uint32_t motion_bit = 0x20;
constexpr std::uint32_t wheel_bit = 0x40;
constexpr std::uint32_t extra_buttons_bit = 0x80;
constexpr std::uint32_t no_button = 3;
constexpr int wheel_up = 4;

// A report from its button number, cell and, for the SGR form, whether it is a release.
std::optional<mouse_report> decode(std::uint32_t b, std::uint32_t column, std::uint32_t row,
                                   bool sgr_release, bool sgr) {
    if (column == 0 || row == 0 || b >= 0x100 || (b & extra_buttons_bit) != 0) {
        return std::nullopt;
    }
    mouse_report r;
    r.column = static_cast<int>(column);
    r.row = static_cast<int>(row);
    r.modifiers = static_cast<std::uint8_t>(((b & shift_bit) != 0 ? mod_shift : 0) |
                                            ((b & alt_bit) != 0 ? mod_alt : 0) |
                                            ((b & ctrl_bit) != 0 ? mod_ctrl : 0));
    const std::uint32_t button = b & button_bits;
    if ((b & wheel_bit) != 0) {
        // Up and down only; the wheel's sideways steps and their releases are no PC event.
        if ((b & motion_bit) != 0 || button > 1 || sgr_release) {
            return std::nullopt;
        }
        r.button = wheel_up + static_cast<int>(button);
        return r;
    }
    r.button = button == no_button ? 0 : static_cast<int>(button) + 1;
    if ((b & motion_bit) != 0) {
        r.what = mouse_report::action::drag;
    } else if (sgr_release || (!sgr && button == no_button)) {
        r.what = mouse_report::action::release;
    } else if (button == no_button) {
        return std::nullopt; // an SGR press of no button
    }
    return r;
}
} // namespace

std::optional<mouse_report> sgr_mouse(const control_sequence& s) {
    if (s.marker != '<' || s.intermediate != 0 || s.count != 3 ||
        (s.final != 'M' && s.final != 'm')) {
        return std::nullopt;
    }
    return decode(s.parameters[0], s.parameters[1], s.parameters[2], s.final == 'm', true);
}

std::optional<mouse_report> x10_mouse(std::string_view bytes) {
    if (bytes.size() != 6) {
        return std::nullopt;
    }
    const auto number = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) - 32;
    };
    if (static_cast<std::uint8_t>(bytes[3]) < 32 || static_cast<std::uint8_t>(bytes[4]) < 32 ||
        static_cast<std::uint8_t>(bytes[5]) < 32) {
        return std::nullopt;
    }
    return decode(number(3), number(4), number(5), false, false);
}

} // namespace b800::term
