#pragma once
// Reading keys as 16-bit key codes: scan code << 8 | character.
#include <cstdint>

namespace b800 {

// Waits for a key through getch. An extended key stores 0 in *ch and its scan code in *ext;
// otherwise *ext is not written.
void get_key(char* ch, char* ext);
// Waits for a key through the BIOS; *scancode gets the whole key code, *ch its low byte.
void scan_key(char* ch, unsigned int* scancode);
// As scan_key, then the shift flag byte into *extended.
void scan_xkey(char* ch, unsigned int* scancode, char* extended);
// Waits for a key through the BIOS and returns its whole key code, scan code << 8 | character.
std::uint16_t read_key_code();

} // namespace b800
