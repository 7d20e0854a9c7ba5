/*
 * Names the 16-bit key codes and splits them into their halves. The editors compare the whole code
 * for commands, then pass char_of to is_printable to see whether the key types something. No
 * constant is 0, which leaves that value free for the edit and form loops to mean that no key is
 * pending.
 */
#pragma once
// Key codes (scan code << 8 | character) that the toolkit and the painter compare against.
#include <cstdint>

namespace b800::keys {

inline constexpr std::uint16_t esc = 0x011B;
inline constexpr std::uint16_t backspace = 0x0E08;
inline constexpr std::uint16_t tab = 0x0F09;
// Shares its scan code with tab and differs only in the character byte, so the two can be told
// apart only by the whole code or its low byte.
inline constexpr std::uint16_t shift_tab = 0x0F00;
inline constexpr std::uint16_t alt_q = 0x1000;
inline constexpr std::uint16_t ctrl_y = 0x1519;
inline constexpr std::uint16_t alt_w = 0x1100;
inline constexpr std::uint16_t alt_e = 0x1200;
inline constexpr std::uint16_t alt_t = 0x1400;
inline constexpr std::uint16_t enter = 0x1C0D;
inline constexpr std::uint16_t alt_a = 0x1E00;
inline constexpr std::uint16_t alt_d = 0x2000;
inline constexpr std::uint16_t alt_z = 0x2C00;
inline constexpr std::uint16_t ctrl_z = 0x2C1A;
inline constexpr std::uint16_t alt_x = 0x2D00;
inline constexpr std::uint16_t alt_c = 0x2E00;
inline constexpr std::uint16_t alt_p = 0x1900;
inline constexpr std::uint16_t alt_b = 0x3000;
inline constexpr std::uint16_t alt_n = 0x3100;
inline constexpr std::uint16_t f1 = 0x3B00;
inline constexpr std::uint16_t f2 = 0x3C00;
inline constexpr std::uint16_t f3 = 0x3D00;
inline constexpr std::uint16_t f4 = 0x3E00;
inline constexpr std::uint16_t f5 = 0x3F00;
inline constexpr std::uint16_t f6 = 0x4000;
inline constexpr std::uint16_t f7 = 0x4100;
inline constexpr std::uint16_t f8 = 0x4200;
inline constexpr std::uint16_t f9 = 0x4300;
inline constexpr std::uint16_t f10 = 0x4400;
// The cursor keys carry character 0, so is_printable refuses them and they are never typed into a
// text.
inline constexpr std::uint16_t home = 0x4700;
inline constexpr std::uint16_t up = 0x4800;
inline constexpr std::uint16_t pgup = 0x4900;
inline constexpr std::uint16_t left = 0x4B00;
inline constexpr std::uint16_t right = 0x4D00;
inline constexpr std::uint16_t end = 0x4F00;
inline constexpr std::uint16_t down = 0x5000;
inline constexpr std::uint16_t pgdn = 0x5100;
inline constexpr std::uint16_t ins = 0x5200;
inline constexpr std::uint16_t del = 0x5300;
// Shift adds 19h to a function key's scan code: f2 is 3Ch, shift_f2 55h.
inline constexpr std::uint16_t shift_f2 = 0x5500;
inline constexpr std::uint16_t shift_f3 = 0x5600;
inline constexpr std::uint16_t shift_f5 = 0x5800;
inline constexpr std::uint16_t shift_f6 = 0x5900;
inline constexpr std::uint16_t shift_f7 = 0x5A00;
inline constexpr std::uint16_t alt_f1 = 0x6800;
inline constexpr std::uint16_t ctrl_end = 0x7500;
inline constexpr std::uint16_t ctrl_pgdn = 0x7600;
inline constexpr std::uint16_t ctrl_home = 0x7700;
inline constexpr std::uint16_t ctrl_pgup = 0x8400;

// Control letters the painter's block, brush and line keys use.
inline constexpr std::uint16_t ctrl_b = 0x3002;
// The low byte is the letter's place in the alphabet, 3 for C; the high byte is the same as in
// alt_c, 2Eh.
inline constexpr std::uint16_t ctrl_c = 0x2E03;
inline constexpr std::uint16_t ctrl_d = 0x2004;
inline constexpr std::uint16_t ctrl_e = 0x1205;
inline constexpr std::uint16_t ctrl_f = 0x2106;
inline constexpr std::uint16_t ctrl_o = 0x180F;
inline constexpr std::uint16_t ctrl_p = 0x1910;
inline constexpr std::uint16_t ctrl_r = 0x1312;
inline constexpr std::uint16_t ctrl_v = 0x2F16;
inline constexpr std::uint16_t ctrl_x = 0x2D18;

// The halves of a key code as get_key reports them: the character, and for an extended key the
// scan code.
constexpr char char_of(std::uint16_t code) {
    return static_cast<char>(code & 0xFF);
}
constexpr char scan_of(std::uint16_t code) {
    // Where char is signed, a scan code above 7Fh comes back negative, such as 84h of ctrl_pgup,
    // so compare the result with a char and not with an int.
    return static_cast<char>(code >> 8);
}

// A character the editors, lists and menus take as typed: printable ASCII, 20h … 7Eh.
constexpr bool is_printable(char ch) {
    // As unsigned, bytes from 80h up compare as 128 to 255 on every platform and fail the upper
    // bound.
    const auto c = static_cast<unsigned char>(ch);
    return c >= 0x20 && c <= 0x7E;
}

} // namespace b800::keys
