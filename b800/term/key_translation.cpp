#include "b800/term/key_translation_internal.h"

#include <array>
#include <cstring>

#include "b800/pc/keymap.h"
#include "b800/term/cp437_internal.h"

namespace b800::term {

namespace {
constexpr int shift = TERMKEY_KEYMOD_SHIFT;
constexpr int alt = TERMKEY_KEYMOD_ALT;
constexpr int ctrl = TERMKEY_KEYMOD_CTRL;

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
    if (style == function_keys::linux_console && number >= 13 && number <= 20) {
        return {number - 10, modifiers | shift};
    }
    return {number, modifiers};
}

// Codes of the named keys alone (or with Shift, which the BIOS reports the same), with Ctrl
// and with Alt; 0 where the PC has none.
struct named_key {
    TermKeySym sym;
    std::uint16_t plain;
    std::uint16_t with_ctrl;
    std::uint16_t with_alt;
};
constexpr std::array<named_key, 36> named_keys = {{
    {TERMKEY_SYM_BACKSPACE, 0x0E08, 0x0E7F, 0x0E00},
    {TERMKEY_SYM_DEL, 0x0E08, 0x0E7F, 0x0E00}, // the DEL character most terminals send for it
    {TERMKEY_SYM_TAB, 0x0F09, 0x9400, 0xA500},
    {TERMKEY_SYM_ENTER, 0x1C0D, 0x1C0A, 0x1C00},
    {TERMKEY_SYM_ESCAPE, 0x011B, 0x011B, 0x0100},
    {TERMKEY_SYM_SPACE, 0x3920, 0x3920, 0x3920},
    {TERMKEY_SYM_INSERT, 0x5200, 0x9200, 0xA200},
    {TERMKEY_SYM_DELETE, 0x5300, 0x9300, 0xA300},
    {TERMKEY_SYM_HOME, 0x4700, 0x7700, 0x9700},
    {TERMKEY_SYM_FIND, 0x4700, 0x7700, 0x9700}, // xterm's ESC[1~ is the Home key
    {TERMKEY_SYM_END, 0x4F00, 0x7500, 0x9F00},
    {TERMKEY_SYM_SELECT, 0x4F00, 0x7500, 0x9F00}, // xterm's ESC[4~ is the End key
    {TERMKEY_SYM_PAGEUP, 0x4900, 0x8400, 0x9900},
    {TERMKEY_SYM_PAGEDOWN, 0x5100, 0x7600, 0xA100},
    {TERMKEY_SYM_UP, 0x4800, 0x8D00, 0x9800},
    {TERMKEY_SYM_DOWN, 0x5000, 0x9100, 0xA000},
    {TERMKEY_SYM_LEFT, 0x4B00, 0x7300, 0x9B00},
    {TERMKEY_SYM_RIGHT, 0x4D00, 0x7400, 0x9D00},
    {TERMKEY_SYM_BEGIN, 0x4C00, 0x8F00, 0},
    {TERMKEY_SYM_KP0, 0x5230, 0, 0},
    {TERMKEY_SYM_KP1, 0x4F31, 0, 0},
    {TERMKEY_SYM_KP2, 0x5032, 0, 0},
    {TERMKEY_SYM_KP3, 0x5133, 0, 0},
    {TERMKEY_SYM_KP4, 0x4B34, 0, 0},
    {TERMKEY_SYM_KP5, 0x4C35, 0, 0},
    {TERMKEY_SYM_KP6, 0x4D36, 0, 0},
    {TERMKEY_SYM_KP7, 0x4737, 0, 0},
    {TERMKEY_SYM_KP8, 0x4838, 0, 0},
    {TERMKEY_SYM_KP9, 0x4939, 0, 0},
    {TERMKEY_SYM_KPENTER, 0x1C0D, 0x1C0A, 0},
    {TERMKEY_SYM_KPPLUS, 0x4E2B, 0, 0},
    {TERMKEY_SYM_KPMINUS, 0x4A2D, 0, 0},
    {TERMKEY_SYM_KPMULT, 0x372A, 0, 0},
    {TERMKEY_SYM_KPDIV, 0x352F, 0, 0},
    {TERMKEY_SYM_KPPERIOD, 0x532E, 0, 0},
    {TERMKEY_SYM_KPCOMMA, 0x532C, 0, 0},
}};

std::uint16_t keysym_code(TermKeySym sym, int modifiers) {
    // Shift-Tab is the one named key whose shifted code differs.
    if (sym == TERMKEY_SYM_TAB && modifiers == shift) {
        return 0x0F00;
    }
    for (const auto& k : named_keys) {
        if (k.sym != sym) {
            continue;
        }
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
    return 0;
}

// Alt with a letter gives the letter key's scan code and no character; Alt with a key of the
// digit row (1 … 0, -, =) gives 78h … 83h; Alt-Space is a space.
std::uint16_t alt_code(long codepoint) {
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

std::uint16_t unicode_code(long codepoint, int modifiers) {
    if ((modifiers & alt) != 0) {
        return (modifiers & ctrl) != 0 ? 0 : alt_code(codepoint);
    }
    if ((modifiers & ctrl) != 0) {
        // libtermkey reports the terminal's 00h as Ctrl-Space, which the BIOS gives as a space.
        if (codepoint == ' ') {
            return 0x3920;
        }
        // Ctrl with @, A … Z, [ \ ] ^ _ gives the control character 00h … 1Fh.
        const long upper = codepoint >= 'a' && codepoint <= 'z' ? codepoint - 0x20 : codepoint;
        if (upper < '@' || upper > '_') {
            return 0;
        }
        const auto control = static_cast<std::uint8_t>(upper & 0x1F);
        if (control == 0) {
            return 0x0300;
        }
        // A terminal's 0Ah is the Ctrl-J key; the key map gives the byte Ctrl-Enter's code.
        if (control == '\n') {
            return static_cast<std::uint16_t>((pc::key_for_char('j') & 0xFF00) | control);
        }
        return pc::key_for_char(control);
    }
    if (codepoint >= 0x20 && codepoint < 0x7F) {
        return pc::key_for_char(static_cast<std::uint8_t>(codepoint));
    }
    const int byte =
        codepoint > 0 && codepoint <= 0x10FFFF ? cp437_of(static_cast<char32_t>(codepoint)) : -1;
    return byte < 0 ? 0 : static_cast<std::uint16_t>(byte);
}
// The Linux console's description names Ctrl-Z (1Ah) its suspend key, so libtermkey reports
// that byte as the key; it is read as the Ctrl-letter it is.
TermKeyKey as_typed(const TermKeyKey& key) {
    if (key.type != TERMKEY_TYPE_KEYSYM || key.code.sym != TERMKEY_SYM_SUSPEND) {
        return key;
    }
    TermKeyKey typed = key;
    typed.type = TERMKEY_TYPE_UNICODE;
    typed.code.codepoint = 'z';
    typed.modifiers |= ctrl;
    return typed;
}
} // namespace

// Type and symbol are read as the integers they are, so that an invalid one is never loaded as
// an enumeration.
static_assert(sizeof(TermKeyType) == sizeof(int) && sizeof(TermKeySym) == sizeof(int));
bool well_formed(const TermKeyKey& key) {
    int type = 0;
    std::memcpy(&type, &key.type, sizeof type);
    if (type < TERMKEY_TYPE_UNKNOWN_CSI || type > TERMKEY_TYPE_OSC) {
        return false;
    }
    if (type != TERMKEY_TYPE_KEYSYM) {
        return true;
    }
    int sym = 0;
    std::memcpy(&sym, &key.code.sym, sizeof sym);
    return sym >= TERMKEY_SYM_UNKNOWN && sym < TERMKEY_N_SYMS;
}

function_keys function_keys_of(const char* term) {
    return term != nullptr && std::strncmp(term, "linux", 5) == 0 ? function_keys::linux_console
                                                                  : function_keys::xterm;
}

std::uint16_t bios_code(const TermKeyKey& received, function_keys style) {
    if (!well_formed(received)) {
        return 0;
    }
    const TermKeyKey key = as_typed(received);
    const int modifiers = key.modifiers & (shift | alt | ctrl);
    switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
        return unicode_code(key.code.codepoint, modifiers);
    case TERMKEY_TYPE_FUNCTION: {
        const function_press press = unfold(key.code.number, modifiers, style);
        return function_code(press.number, press.modifiers);
    }
    case TERMKEY_TYPE_KEYSYM:
        return keysym_code(key.code.sym, modifiers);
    default:
        return 0; // mouse, reports and unknown sequences
    }
}

std::uint8_t shift_bits(const TermKeyKey& received, function_keys style) {
    if (!well_formed(received)) {
        return 0;
    }
    const TermKeyKey key = as_typed(received);
    int modifiers = key.modifiers;
    if (key.type == TERMKEY_TYPE_FUNCTION) {
        modifiers = unfold(key.code.number, modifiers, style).modifiers;
    }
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
