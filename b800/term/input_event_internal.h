#pragma once
// What the terminal's input means once its bytes are decoded: keys, mouse reports, and the
// terminal's answers to the questions the session asks.
#include <cstdint>
#include <string>
#include <variant>

namespace b800::term {

// Modifiers held with a key or a mouse report.
inline constexpr std::uint8_t mod_shift = 0x01;
inline constexpr std::uint8_t mod_alt = 0x02;
inline constexpr std::uint8_t mod_ctrl = 0x04;
inline constexpr std::uint8_t all_modifiers = mod_shift | mod_alt | mod_ctrl;

// The keys that terminals send by name rather than as a character.
enum class named_key : std::uint8_t {
    backspace,
    tab,
    enter,
    escape,
    insert,
    del,
    home,
    end,
    page_up,
    page_down,
    up,
    down,
    left,
    right,
    begin, // the keypad's middle key without Num Lock
    kp0,
    kp1,
    kp2,
    kp3,
    kp4,
    kp5,
    kp6,
    kp7,
    kp8,
    kp9,
    kp_enter,
    kp_plus,
    kp_minus,
    kp_multiply,
    kp_divide,
    kp_period,
    kp_comma,
};
inline constexpr int named_key_count = static_cast<int>(named_key::kp_comma) + 1;

// The highest function key number a terminal description names (kf63).
inline constexpr int last_function_key = 63;

// One key as the terminal reported it: a character (control characters as Ctrl with the
// character they are made from: 01h is Ctrl-a, 00h Ctrl-Space), a named key, or a function key
// by the terminal's own number (1 … 63).
struct key_press {
    enum class kind : std::uint8_t { character, named, function };
    kind type = kind::character;
    std::uint32_t code = 0; // the character, the named_key, or the function key's number
    std::uint8_t modifiers = 0;

    friend bool operator==(const key_press&, const key_press&) = default;
};

constexpr key_press character_key(char32_t c, std::uint8_t modifiers = 0) {
    return {key_press::kind::character, static_cast<std::uint32_t>(c), modifiers};
}
constexpr key_press named(named_key k, std::uint8_t modifiers = 0) {
    return {key_press::kind::named, static_cast<std::uint32_t>(k), modifiers};
}
constexpr key_press function_key(int number, std::uint8_t modifiers = 0) {
    return {key_press::kind::function, static_cast<std::uint32_t>(number), modifiers};
}

// A mouse report: a button pressed or released, the mouse moved with a button down, or a wheel
// step. Buttons: 0 none (a release that names no button, or a move with none held), 1 left,
// 2 middle, 3 right, 4 wheel up, 5 wheel down. Cells count from 1.
struct mouse_report {
    enum class action : std::uint8_t { press, drag, release };
    action what = action::press;
    int button = 0;
    int column = 1;
    int row = 1;
    std::uint8_t modifiers = 0;

    friend bool operator==(const mouse_report&, const mouse_report&) = default;
};

// The answer to a question about a DEC private mode (CSI ? mode $ p): 1 set, 2 reset, 0 unknown
// to the terminal, 3 or 4 set or reset for good.
struct mode_report {
    int mode = 0;
    int value = 0;

    friend bool operator==(const mode_report&, const mode_report&) = default;
};

// The terminal's name and version, its answer to CSI > q.
struct version_report {
    std::string text;

    friend bool operator==(const version_report&, const version_report&) = default;
};

// The terminal's kind, version and options, its answer to CSI > c (secondary device
// attributes). PuTTY, which has no answer to CSI > q, is known by it.
struct device_report {
    std::uint32_t kind = 0;
    std::uint32_t version = 0;
    std::uint32_t options = 0;

    friend bool operator==(const device_report&, const device_report&) = default;
};

using input_event =
    std::variant<key_press, mouse_report, mode_report, version_report, device_report>;

} // namespace b800::term
