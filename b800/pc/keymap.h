#pragma once
// BIOS key codes of characters typed on a US keyboard.
#include <cstdint>

namespace b800::pc {

// The key code (scan << 8 | character) that the BIOS delivers for an ASCII character typed on
// a US-layout keyboard: letters, digits, punctuation, space, and the control characters that
// Ctrl-letters, Enter, Tab, Backspace and Esc give. Other bytes (80h and up, or a character no
// key gives) come with scan code 0.
std::uint16_t key_for_char(std::uint8_t ch);

// The key code of Ctrl with `control` (01h … 1Fh, the character it gives): as key_for_char,
// except that 0Ah is the J key's line feed, where key_for_char gives Ctrl-Enter's.
std::uint16_t key_for_control(std::uint8_t control);

} // namespace b800::pc
