#pragma once
// How a PC text attribute looks on a terminal: colours in the terminal's own numbering, and the
// attributes (bold, blink, underline, inverse, invisible) that stand for the rest.
#include <array>
#include <cstdint>

#include "b800/pc/vga_colours.h"

namespace b800::term {

// What the terminal can show, from best to least.
enum class colour_depth {
    none,    // no colours: intensity as bold, coloured backgrounds as inverse
    eight,   // the 8 standard colours; bright foregrounds as bold
    sixteen, // the 16 standard colours, as the terminal's theme shows them
    cube,    // 256 colours: the fixed cube and grey entries nearest to the VGA palette
    direct,  // 24-bit colour: the exact VGA palette
};

// The terminal's number for PC colour `pc_colour` at `depth`: a standard colour, a palette
// entry, or 0xRRGGBB.
int terminal_colour(int pc_colour, colour_depth depth);

// The PC colour that stands for each attribute colour 0 … 15 where the terminal shows only its
// 16 (or 8) standard colours: the nearest, by RGB, to what the adapter's palette makes of it.
using colour_map = std::array<std::uint8_t, 16>;
inline constexpr colour_map same_colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
colour_map nearest_pc_colours(const pc::colour_table& colours);

struct cell_look {
    // The PC colours (0 … 15) the cell is drawn in, as the depth can show them (0 … 7 for the
    // foreground with eight colours); -1 with depth none. terminal_colour numbers them.
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false;

    bool operator==(const cell_look&) const = default;
};

// The look of attribute `attr`. With `blink` bit 7 is blink, so colour backgrounds are 0 … 7;
// without, it selects the bright backgrounds 8 … 15. With `mono` (mode 7) the attribute is read
// as the monochrome adapter does: 00h, 08h, 80h, 88h invisible, 70h and F0h inverse, foreground
// 1 with background 0 underlined, bit 3 intensity. The colours of a colour attribute are taken
// through `shown_as` first.
cell_look look_of(std::uint8_t attr, bool mono, colour_depth depth, bool blink = true,
                  const colour_map& shown_as = same_colours);

} // namespace b800::term
