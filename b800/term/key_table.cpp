#include "b800/term/key_table_internal.h"

#include <array>

namespace b800::term {

namespace {
// The shapes a row holds for.
constexpr std::uint8_t csi = 0x01;      // ESC [ letter, or ESC [ 1 ; modifiers letter
constexpr std::uint8_t ss3 = 0x02;      // ESC O letter, or ESC O modifiers letter
constexpr std::uint8_t console = 0x04;  // ESC [ [ letter
constexpr std::uint8_t numbered = 0x08; // ESC [ number ~, with ; modifiers or rxvt's $ ^ @
constexpr std::uint8_t csi_ss3 = csi | ss3;

struct key_shape {
    std::uint8_t forms;
    std::uint8_t id;        // the final byte, or for `numbered` the number
    std::uint8_t modifiers; // held by the shape itself
    key_press key;
};

using k = named_key;
constexpr std::array<key_shape, 75> shapes = {{
    // Cursor and editing keys in xterm's normal and application forms.
    {csi_ss3, 'A', 0, named(k::up)},
    {csi_ss3, 'B', 0, named(k::down)},
    {csi_ss3, 'C', 0, named(k::right)},
    {csi_ss3, 'D', 0, named(k::left)},
    {csi_ss3, 'E', 0, named(k::begin)},
    {csi, 'G', 0, named(k::begin)}, // PuTTY's and the Linux console's keypad 5
    {csi_ss3, 'F', 0, named(k::end)},
    {csi_ss3, 'H', 0, named(k::home)},
    {csi_ss3, 'P', 0, function_key(1)},
    {csi_ss3, 'Q', 0, function_key(2)},
    {csi_ss3, 'R', 0, function_key(3)},
    {csi_ss3, 'S', 0, function_key(4)},
    {csi, 'Z', mod_shift, named(k::tab)},
    // The keypad in application mode.
    {ss3, 'M', 0, named(k::kp_enter)},
    {ss3, 'j', 0, named(k::kp_multiply)},
    {ss3, 'k', 0, named(k::kp_plus)},
    {ss3, 'l', 0, named(k::kp_comma)},
    {ss3, 'm', 0, named(k::kp_minus)},
    {ss3, 'n', 0, named(k::kp_period)},
    {ss3, 'o', 0, named(k::kp_divide)},
    {ss3, 'p', 0, named(k::kp0)},
    {ss3, 'q', 0, named(k::kp1)},
    {ss3, 'r', 0, named(k::kp2)},
    {ss3, 's', 0, named(k::kp3)},
    {ss3, 't', 0, named(k::kp4)},
    {ss3, 'u', 0, named(k::kp5)},
    {ss3, 'v', 0, named(k::kp6)},
    {ss3, 'w', 0, named(k::kp7)},
    {ss3, 'x', 0, named(k::kp8)},
    {ss3, 'y', 0, named(k::kp9)},
    // rxvt: Shift with the arrows as ESC [ a … d, Ctrl as ESC O a … d.
    {csi, 'a', mod_shift, named(k::up)},
    {csi, 'b', mod_shift, named(k::down)},
    {csi, 'c', mod_shift, named(k::right)},
    {csi, 'd', mod_shift, named(k::left)},
    {ss3, 'a', mod_ctrl, named(k::up)},
    {ss3, 'b', mod_ctrl, named(k::down)},
    {ss3, 'c', mod_ctrl, named(k::right)},
    {ss3, 'd', mod_ctrl, named(k::left)},
    // The Linux console's F1 … F5.
    {console, 'A', 0, function_key(1)},
    {console, 'B', 0, function_key(2)},
    {console, 'C', 0, function_key(3)},
    {console, 'D', 0, function_key(4)},
    {console, 'E', 0, function_key(5)},
    // ESC [ number ~: the editing keys (1 and 4 are xterm's Find and Select, rxvt's 7 and 8
    // its Home and End) and the function keys in the VT220's numbering, which PuTTY and rxvt
    // use for F1 … F4 too. Its F13 … F20 (25 … 34) are Shift-F3 … F10 on every terminal that
    // sends them (rxvt, PuTTY, the Linux console), whatever TERM says; xterm's own F13 … F20
    // have other sequences, which its description names.
    {numbered, 1, 0, named(k::home)},
    {numbered, 2, 0, named(k::insert)},
    {numbered, 3, 0, named(k::del)},
    {numbered, 4, 0, named(k::end)},
    {numbered, 5, 0, named(k::page_up)},
    {numbered, 6, 0, named(k::page_down)},
    {numbered, 7, 0, named(k::home)},
    {numbered, 8, 0, named(k::end)},
    {numbered, 11, 0, function_key(1)},
    {numbered, 12, 0, function_key(2)},
    {numbered, 13, 0, function_key(3)},
    {numbered, 14, 0, function_key(4)},
    {numbered, 15, 0, function_key(5)},
    {numbered, 17, 0, function_key(6)},
    {numbered, 18, 0, function_key(7)},
    {numbered, 19, 0, function_key(8)},
    {numbered, 20, 0, function_key(9)},
    {numbered, 21, 0, function_key(10)},
    {numbered, 23, 0, function_key(11)},
    {numbered, 24, 0, function_key(12)},
    {numbered, 25, mod_shift, function_key(3)},
    {numbered, 26, mod_shift, function_key(4)},
    {numbered, 28, mod_shift, function_key(5)},
    {numbered, 29, mod_shift, function_key(6)},
    {numbered, 31, mod_shift, function_key(7)},
    {numbered, 32, mod_shift, function_key(8)},
    {numbered, 33, mod_shift, function_key(9)},
    {numbered, 34, mod_shift, function_key(10)},
}};

// What follows the number: '~' with xterm's modifiers after it, or rxvt's own finals.
struct number_final {
    std::uint8_t final;
    std::uint8_t modifiers;
};
constexpr std::array<number_final, 4> number_finals = {{
    {'~', 0},
    {'$', mod_shift},
    {'^', mod_ctrl},
    {'@', mod_ctrl | mod_shift},
}};

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8; Meta and the bits newer
// forms add (the lock keys among them) have no PC modifier and are left out.
std::optional<std::uint8_t> xterm_modifiers(std::uint32_t parameter) {
    if (parameter <= 1) {
        return 0;
    }
    if (parameter > 256) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>((parameter - 1) & all_modifiers);
}

const key_shape* find_shape(std::uint8_t form, std::uint32_t id) {
    for (const key_shape& s : shapes) {
        if ((s.forms & form) != 0 && s.id == id) {
            return &s;
        }
    }
    return nullptr;
}

std::optional<key_press> with_modifiers(const key_shape* shape, std::optional<std::uint8_t> mods) {
    if (shape == nullptr || !mods) {
        return std::nullopt;
    }
    key_press key = shape->key;
    key.modifiers = shape->modifiers | *mods;
    return key;
}

// A character named by its code point, as CSI u and xterm's CSI 27 ; modifiers ; code ~ send it.
std::optional<key_press> key_of_code(std::uint32_t code, std::optional<std::uint8_t> mods) {
    if (!mods || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    key_press key = key_of_character(code);
    key.modifiers |= *mods;
    return key;
}

std::optional<key_press> numbered_key(const control_sequence& s) {
    if (s.count == 0) {
        return std::nullopt;
    }
    const std::uint32_t number = s.parameters[0];
    if (s.final == '~' && s.count == 3 && number == 27) {
        return key_of_code(s.parameters[2], xterm_modifiers(s.parameters[1]));
    }
    for (const number_final& f : number_finals) {
        if (f.final != s.final) {
            continue;
        }
        std::optional<std::uint8_t> mods = f.modifiers;
        if (s.count == 2 && f.final == '~') {
            mods = xterm_modifiers(s.parameters[1]);
        } else if (s.count != 1) {
            return std::nullopt;
        }
        return with_modifiers(find_shape(numbered, number), mods);
    }
    return std::nullopt;
}

std::optional<key_press> lettered_key(std::uint8_t form, const control_sequence& s) {
    std::optional<std::uint8_t> mods;
    if (s.count == 0) {
        mods = 0;
    } else if (s.count == 2 && s.parameters[0] <= 1) {
        mods = xterm_modifiers(s.parameters[1]);
    } else if (s.count == 1 && form == ss3) {
        mods = xterm_modifiers(s.parameters[0]);
    }
    return with_modifiers(find_shape(form, s.final), mods);
}
} // namespace

key_press key_of_character(char32_t c) {
    switch (c) {
    case 0x09:
        return named(named_key::tab);
    case 0x0D:
        return named(named_key::enter);
    case 0x1B:
        return named(named_key::escape);
    case 0x7F:
        return named(named_key::backspace);
    case 0x00:
        return character_key(' ', mod_ctrl);
    default:
        break;
    }
    if (c < 0x20) {
        // Ctrl with a letter gives 01h … 1Ah, Ctrl with [ \ ] ^ _ 1Bh … 1Fh.
        return character_key(c <= 0x1A ? c + 0x60 : c + 0x40, mod_ctrl);
    }
    return character_key(c);
}

std::optional<key_press> key_of_sequence(sequence_start start, const control_sequence& s) {
    if (s.marker != 0 || s.intermediate != 0) {
        return std::nullopt;
    }
    if (start == sequence_start::linux_function) {
        return s.count == 0 ? with_modifiers(find_shape(console, s.final), 0) : std::nullopt;
    }
    if (start == sequence_start::csi) {
        if (s.final == 'u' && (s.count == 1 || s.count == 2)) {
            return key_of_code(s.parameters[0], xterm_modifiers(s.parameters[1]));
        }
        // rxvt's '$' ends the sequence, and so arrives as its final byte.
        if (s.final == '~' || s.final == '$' || s.final == '^' || s.final == '@') {
            return numbered_key(s);
        }
    }
    return lettered_key(start == sequence_start::csi ? csi : ss3, s);
}

} // namespace b800::term
