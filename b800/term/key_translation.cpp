#include "b800/term/key_translation_internal.h"

#include <array>
#include <cstring>

#include "b800/pc/code_page.h"
#include "b800/pc/keymap.h"

namespace b800::term {

namespace {
constexpr int shift = mod_shift;
constexpr int alt = mod_alt;
constexpr int ctrl = mod_ctrl;

// Codes of F1 … F12 alone and with Shift, Ctrl and Alt.
struct function_row {
    std::uint8_t first; // scan code of F1; F2 … F10 follow
    std::uint8_t f11;   // scan code of F11; F12 follows
};
constexpr function_row plain_f{0x3B, 0x85};
constexpr function_row shift_f{0x54, 0x87};
constexpr function_row ctrl_f{0x5E, 0x89};
constexpr function_row alt_f{0x68, 0x8B};

std::uint16_t function_code(int number, int modifiers) {
    if (number < 1 || number > 12) {
        return 0;
    }
    const function_row* row = nullptr;
    switch (modifiers) {
    case 0:
        row = &plain_f;
        break;
    case shift:
        row = &shift_f;
        break;
    case ctrl:
        row = &ctrl_f;
        break;
    case alt:
    case alt | shift:
        row = &alt_f;
        break;
    default:
        return 0; // Ctrl-Shift and Ctrl-Alt function keys have no BIOS code
    }
    const int scan = number <= 10 ? row->first + number - 1 : row->f11 + number - 11;
    return static_cast<std::uint16_t>(scan << 8);
}

// A function key as number 1 … 12 and the modifiers held, whichever way the terminal numbered
// the modified keys.
struct function_press {
    int number;
    int modifiers;
};
function_press unfold(int number, int modifiers, function_keys style) {
    if (style == function_keys::xterm && number >= 13 && number <= 60) {
        static constexpr std::array<int, 4> group_modifiers = {shift, ctrl, ctrl | shift, alt};
        return {(number - 13) % 12 + 1, modifiers | group_modifiers[(number - 13) / 12]};
    }
    if (style == function_keys::vt220 && number >= 13 && number <= 20) {
        return {number - 10, modifiers | shift};
    }
    return {number, modifiers};
}

// Codes of the named keys alone (or with Shift, which the BIOS reports the same), with Ctrl
// and with Alt; 0 where the PC has none. In the order of named_key.
struct named_codes {
    std::uint16_t plain;
    std::uint16_t with_ctrl;
    std::uint16_t with_alt;
};
constexpr std::array<named_codes, named_key_count> named_keys = {{
    {0x0E08, 0x0E7F, 0x0E00}, // backspace
    {0x0F09, 0x9400, 0xA500}, // tab
    {0x1C0D, 0x1C0A, 0x1C00}, // enter
    {0x011B, 0x011B, 0x0100}, // escape
    {0x5200, 0x9200, 0xA200}, // insert
    {0x5300, 0x9300, 0xA300}, // delete
    {0x4700, 0x7700, 0x9700}, // home
    {0x4F00, 0x7500, 0x9F00}, // end
    {0x4900, 0x8400, 0x9900}, // page up
    {0x5100, 0x7600, 0xA100}, // page down
    {0x4800, 0x8D00, 0x9800}, // up
    {0x5000, 0x9100, 0xA000}, // down
    {0x4B00, 0x7300, 0x9B00}, // left
    {0x4D00, 0x7400, 0x9D00}, // right
    {0x4C00, 0x8F00, 0},      // begin
    {0x5230, 0, 0},           // keypad 0 … 9
    {0x4F31, 0, 0},           {0x5032, 0, 0},      {0x5133, 0, 0}, {0x4B34, 0, 0},
    {0x4C35, 0, 0},           {0x4D36, 0, 0},      {0x4737, 0, 0}, {0x4838, 0, 0},
    {0x4939, 0, 0},           {0x1C0D, 0x1C0A, 0}, // keypad Enter
    {0x4E2B, 0, 0},                                // keypad + - * / . ,
    {0x4A2D, 0, 0},           {0x372A, 0, 0},      {0x352F, 0, 0}, {0x532E, 0, 0},
    {0x532C, 0, 0},
}};

std::uint16_t named_code(std::uint32_t name, int modifiers) {
    if (name >= named_keys.size()) {
        return 0;
    }
    // Shift-Tab is the one named key whose shifted code differs.
    if (name == static_cast<std::uint32_t>(named_key::tab) && modifiers == shift) {
        return 0x0F00;
    }
    const named_codes& k = named_keys[name];
    if ((modifiers & ctrl) != 0 && (modifiers & alt) != 0) {
        return 0;
    }
    if ((modifiers & alt) != 0) {
        return k.with_alt;
    }
    if ((modifiers & ctrl) != 0) {
        return k.with_ctrl;
    }
    return k.plain;
}

// Alt with a letter gives the letter key's scan code and no character; Alt with a key of the
// digit row (1 … 0, -, =) gives 78h … 83h; Alt-Space is a space.
std::uint16_t alt_code(std::uint32_t codepoint) {
    if (codepoint == ' ') {
        return 0x3920;
    }
    if (codepoint < 0x20 || codepoint >= 0x7F) {
        return 0;
    }
    const std::uint8_t scan = pc::key_for_char(static_cast<std::uint8_t>(codepoint)) >> 8;
    const bool letter =
        (codepoint >= 'a' && codepoint <= 'z') || (codepoint >= 'A' && codepoint <= 'Z');
    if (letter) {
        return static_cast<std::uint16_t>(scan << 8);
    }
    if (scan >= 0x02 && scan <= 0x0D) {
        return static_cast<std::uint16_t>((scan + 0x76) << 8);
    }
    return 0;
}

std::uint16_t character_code(std::uint32_t codepoint, int modifiers) {
    if ((modifiers & alt) != 0) {
        return (modifiers & ctrl) != 0 ? 0 : alt_code(codepoint);
    }
    if ((modifiers & ctrl) != 0) {
        // The terminal's 00h is Ctrl-Space, which the BIOS gives as a space.
        if (codepoint == ' ') {
            return 0x3920;
        }
        // Ctrl with @, A … Z, [ \ ] ^ _ gives the control character 00h … 1Fh.
        const std::uint32_t upper =
            codepoint >= 'a' && codepoint <= 'z' ? codepoint - 0x20 : codepoint;
        if (upper < '@' || upper > '_') {
            return 0;
        }
        const auto control = static_cast<std::uint8_t>(upper & 0x1F);
        if (control == 0) {
            return 0x0300;
        }
        return pc::key_for_control(control); // a terminal's 0Ah is the Ctrl-J key
    }
    if (codepoint >= 0x20 && codepoint < 0x7F) {
        return pc::key_for_char(static_cast<std::uint8_t>(codepoint));
    }
    const int byte = codepoint > 0 && codepoint <= 0x10FFFF
                         ? pc::cp437_of(static_cast<char32_t>(codepoint))
                         : -1;
    return byte < 0 ? 0 : static_cast<std::uint16_t>(byte);
}
} // namespace

function_keys function_keys_of(const char* term) {
    for (const char* family : {"linux", "rxvt", "putty"}) {
        if (term != nullptr && std::strncmp(term, family, std::strlen(family)) == 0) {
            return function_keys::vt220;
        }
    }
    return function_keys::xterm;
}

std::uint16_t bios_code(const key_press& key, function_keys style) {
    const int modifiers = key.modifiers & all_modifiers;
    switch (key.type) {
    case key_press::kind::character:
        return character_code(key.code, modifiers);
    case key_press::kind::function: {
        const function_press press = unfold(static_cast<int>(key.code), modifiers, style);
        return function_code(press.number, press.modifiers);
    }
    case key_press::kind::named:
        return named_code(key.code, modifiers);
    }
    return 0;
}

std::uint8_t shift_bits(const key_press& key, function_keys style) {
    std::uint8_t modifiers = key.modifiers;
    if (key.type == key_press::kind::function && key.code <= last_function_key) {
        modifiers = static_cast<std::uint8_t>(
            unfold(static_cast<int>(key.code), modifiers, style).modifiers);
    }
    return shift_bits(modifiers);
}

std::uint8_t shift_bits(std::uint8_t modifiers) {
    std::uint8_t bits = 0;
    if ((modifiers & shift) != 0) {
        bits |= 0x02;
    }
    if ((modifiers & ctrl) != 0) {
        bits |= 0x04;
    }
    if ((modifiers & alt) != 0) {
        bits |= 0x08;
    }
    return bits;
}

} // namespace b800::term
