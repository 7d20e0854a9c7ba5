#pragma once
// The text sizes the emulated adapters offer, and how a program reaches each through the BIOS:
// a mode set (INT 10h AH 00h, or VESA function 02h for the 132-column modes and 80 × 60), on a
// VGA the scan lines chosen before it (AH 12h BL 30h), and a font loaded after it (AX 1111h
// 8 × 14, 1112h 8 × 8, 1114h 8 × 16), whose height divides the scan lines into rows.
#include <optional>
#include <string>
#include <vector>

#include "b800/pc/machine.h"
#include "b800/pc/text_page.h"

namespace b800::pc {

struct text_mode {
    text_size size;
    int mode = 3;        // BIOS mode 01h, 03h or 07h, or a VESA mode 108h … 10Ch
    int scan_lines = 0;  // a VGA's scan lines, chosen before the mode set; 0: left as they are
    int font_height = 0; // the font loaded after the mode set; 0: the mode's own

    bool operator==(const text_mode&) const = default;
};

// Every text size `kind` offers, monochrome (mode 7) or in colour, the fewest cells first. A
// monochrome adapter has only monochrome sizes, a colour graphics adapter only colour ones.
std::vector<text_mode> text_modes(adapter_kind kind, bool mono);
// The way to `size` on `kind`, if it has it.
std::optional<text_mode> text_mode_for(adapter_kind kind, bool mono, text_size size);
// The largest size of `modes` (the most cells; of two alike, the wider) that fits `room`.
std::optional<text_mode> largest_fitting(const std::vector<text_mode>& modes, text_size room);
// Puts the current machine into `mode` through INT 10h, as a program would; its text memory
// is cleared.
void set_text_mode(const text_mode& mode);
// The text page of the current machine's mode.
text_size current_text_size();
// "80 × 50".
std::string to_string(text_size size);

} // namespace b800::pc
