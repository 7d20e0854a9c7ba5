#pragma once
// BIOS services: INT 10h video and INT 16h keyboard, register in, register out.
#include <cstdint>

namespace b800 {

struct registers {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;

    std::uint8_t ah() const { return ax >> 8; }
    std::uint8_t al() const { return ax & 0xFF; }
    std::uint8_t bh() const { return bx >> 8; }
    std::uint8_t bl() const { return bx & 0xFF; }
    std::uint8_t ch() const { return cx >> 8; }
    std::uint8_t cl() const { return cx & 0xFF; }
    std::uint8_t dh() const { return dx >> 8; }
    std::uint8_t dl() const { return dx & 0xFF; }
    void set_ah(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0x00FF) | (v << 8)); }
    void set_al(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
    void set_bh(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0x00FF) | (v << 8)); }
    void set_bl(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0xFF00) | v); }
    void set_ch(std::uint8_t v) { cx = static_cast<std::uint16_t>((cx & 0x00FF) | (v << 8)); }
    void set_cl(std::uint8_t v) { cx = static_cast<std::uint16_t>((cx & 0xFF00) | v); }
    void set_dh(std::uint8_t v) { dx = static_cast<std::uint16_t>((dx & 0x00FF) | (v << 8)); }
    void set_dl(std::uint8_t v) { dx = static_cast<std::uint16_t>((dx & 0xFF00) | v); }
};

// Video: 00h set mode, 01h cursor shape, 02h set cursor, 03h read cursor, 08h read character
// and attribute, 0Eh teletype output, 0Fh read mode, 10h/AL=03h blink (BL 1) or bright
// backgrounds (BL 0), 10h palette (AL 00h, 02h, 07h, 09h the palette registers of an EGA or
// VGA, AL 10h, 12h, 15h, 17h the colour registers of a VGA), 11h fonts (AL 11h, 12h, 14h load 8 ×
// 14, 8 × 8, 8 × 16; AL 30h font information), 12h/BL=10h EGA information and BL=30h scan lines
// (VGA), 4Fh the VESA functions 00h … 03h (VGA), FEh shadow buffer. Unknown functions, and
// functions the adapter lacks, leave the registers as they were.
void int10(registers& r);

// Keyboard: 00h read key (waits), 01h key available (ZF as the return), 02h shift flags.
// Function 01h answers in AX = the next key, or AX = 0 when none is queued.
void int16(registers& r);

} // namespace b800
