#pragma once
// From the keys a terminal sends, as the key reader decodes them, to the PC BIOS key codes.
#include <cstdint>

#include "b800/term/input_event_internal.h"

namespace b800::term {

// How the terminal numbers modified function keys.
enum class function_keys {
    // F13 … F24 are Shift-F1 … F12, F25 … F36 Ctrl, F37 … F48 Ctrl-Shift, F49 … F60 Alt
    // (terminfo of xterm and tmux); terminals without those entries send the modifiers.
    xterm,
    // The Linux console, rxvt and PuTTY: Shift-F1 … F10 arrive as F11 … F20, of which F11 and
    // F12 cannot be told from the unshifted keys.
    vt220,
};

// The numbering the terminal named `term` (the TERM value) uses.
function_keys function_keys_of(const char* term);

// The BIOS key code (scan code << 8 | character) of `key`, or 0 for a key that has none on a
// PC keyboard. Printable ASCII comes with its US-layout scan code, other Unicode that code page
// 437 holds as its byte with scan code 0.
std::uint16_t bios_code(const key_press& key, function_keys style);

// The shift-state bits (0x02 left Shift, 0x04 Ctrl, 0x08 Alt) of the modifiers held with the
// key, also where the terminal numbered them into the function key (F17 is Shift-F5).
std::uint8_t shift_bits(const key_press& key, function_keys style);

// The shift-state bits of modifiers held.
std::uint8_t shift_bits(std::uint8_t modifiers);

} // namespace b800::term
