#pragma once
// Internal helpers shared by the BIOS video service, the VESA functions, the ports and the
// displayed page.
#include <cstddef>
#include <optional>

#include "b800/pc/bios.h"
#include "b800/pc/machine.h"
#include "b800/pc/vga_colours.h"

namespace b800::pc {

// The text modes: 00h … 03h and 07h, and the VESA text modes 108h … 10Ch.
bool is_text_mode(int mode);
int columns_of_mode(int mode);
// Rows and font height of a VESA text mode (108h … 10Ch); none for any other mode.
struct vesa_text_mode {
    int mode;
    text_size size;
    int char_height;
};
std::optional<vesa_text_mode> vesa_text_mode_of(int mode);
// Bytes from one display page to the next: the page's cells rounded up to 2 KiB, as 0040:004C
// holds it (4096 for 80 × 25, 2048 for 40 × 25).
std::size_t page_size_of(text_size size);
// The display pages that fit the adapter's 32 KiB of text memory, at most 8.
int page_count(const machine& m);

// Text memory of the current mode's page: B000h in mode 7, B800h + page × page size otherwise.
// A page beyond the mode's last is page 0.
std::uint8_t* page_memory(machine& m, int page);
// Puts the adapter into `mode` as INT 10h function 00h (or VESA function 02h) does, clearing its
// text memory unless told to keep it.
void bios_set_mode(machine& m, int mode, bool clear = true);
// Loads a font `height` scan lines high into a text mode of an EGA or VGA, as INT 10h AX 1111h,
// 1112h and 1114h do: the rows become the scan lines over the height.
void load_font(machine& m, int height);
// Writes what the BIOS data area says of the mode: 0040:0049 mode, 004A columns, 004C page size,
// 004E page start, 0062 active page, and on EGA and VGA 0084 rows − 1 and 0085 font height.
void write_video_data(machine& m);
// INT 10h AH 4Fh, the VESA functions a VGA answers: 00h controller information, 01h mode
// information, 02h set mode, 03h current mode. Other adapters leave the registers as they were.
void vesa_bios(machine& m, registers& r);
bool in_retrace(const machine& m);
// The palette a mode set gives an EGA or VGA: the palette registers, and a VGA's colour
// registers. Other adapters have none.
void reset_palette(machine& m);
// INT 10h AH 10h but AL 03h: the palette registers (AL 00h set one, BL its number, BH its
// value; 02h set all 16 and the border from the 17 bytes at ES:DX; on a VGA 07h read one into
// BH, 09h all 17 to ES:DX) and a VGA's colour registers (10h set one, BX its number, DH red,
// CH green, CL blue; 12h set CX from BX on from the three bytes each at ES:DX; 15h and 17h
// read them the same way). Values are 6 bits.
void palette_bios(machine& m, registers& r);
// The colours the adapter draws the attribute colours 0 … 15 in: through the palette registers
// (and on a VGA the colour registers, widened from 6 to 8 bits) on an EGA or VGA, the fixed
// colours of the others.
colour_table attribute_colours(const machine& m);

} // namespace b800::pc
