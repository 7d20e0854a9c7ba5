/*
 * Turns a PC attribute byte into a look in two steps: mono_look or colour_look splits the byte
 * into PC colours and flags, then look_of reduces these to what the depth can show. Looks keep PC
 * colour numbers; terminal_colour converts one to the terminal's numbering as a separate step. No
 * state is kept between calls.
 */
#include "b800/term/colours_internal.h"

#include "b800/pc/vga_colours.h"

namespace b800::term {

namespace {
struct pc_look {
    int fg; // PC colours
    int bg;
    bool intensity = false; // monochrome bit 3
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false;
};

pc_look mono_look(std::uint8_t attr) {
    pc_look look{(attr & 0x08) != 0 ? 15 : 7, 0};
    look.intensity = (attr & 0x08) != 0;
    look.blink = (attr & 0x80) != 0;
    const int fg = attr & 0x07;
    const int bg = (attr >> 4) & 0x07;
    if (fg == 0 && bg == 0) {
        look.invisible = true;
        look.fg = 0;
    } else if (fg == 0 && bg == 7) {
        // 70h keeps foreground 7 on background 0 here and leaves the swap to the terminal;
        // swapping the colours as well would cancel it.
        look.reverse = true;
    } else if (fg == 1 && bg == 0) {
        look.underline = true;
    }
    return look;
}

pc_look colour_look(std::uint8_t attr, bool blink, const colour_map& shown_as) {
    // With blink on, 9Eh takes shown_as[14] on shown_as[1] and blinks; with it off, the background
    // is shown_as[9].
    pc_look look{shown_as[attr & 0x0F], shown_as[(attr >> 4) & (blink ? 0x07 : 0x0F)]};
    look.blink = blink && (attr & 0x80) != 0;
    return look;
}
} // namespace

colour_map nearest_pc_colours(const pc::colour_table& colours) {
    colour_map map{};
    for (std::size_t c = 0; c < colours.size(); ++c) {
        map[c] = static_cast<std::uint8_t>(pc::nearest_vga_colour(colours[c]));
    }
    return map;
}

int terminal_colour(int pc_colour, colour_depth depth) {
    switch (depth) {
    case colour_depth::direct:
        return static_cast<int>(pc::vga_rgb(pc_colour));
    case colour_depth::cube:
        return pc::nearest_fixed_colour(pc::vga_rgb(pc_colour));
    case colour_depth::sixteen:
    case colour_depth::eight:
        return pc::standard_colour(pc_colour);
    case colour_depth::none:
        break;
    }
    return -1;
}

cell_look look_of(std::uint8_t attr, bool mono, colour_depth depth, bool blink,
                  const colour_map& shown_as) {
    const pc_look pc = mono ? mono_look(attr) : colour_look(attr, blink, shown_as);
    cell_look look;
    look.bold = pc.intensity;
    look.blink = pc.blink;
    look.underline = pc.underline;
    look.reverse = pc.reverse;
    look.invisible = pc.invisible;
    switch (depth) {
    case colour_depth::direct:
    case colour_depth::cube:
    case colour_depth::sixteen:
        look.fg = pc.fg;
        look.bg = pc.bg;
        break;
    case colour_depth::eight:
        // Without the bright colours, bold is what brightens a foreground; a bright background
        // (with blink off) shows as its dark colour.
        look.fg = pc.fg & 0x07;
        look.bg = pc.bg & 0x07;
        // Tests pc.fg, not the masked look.fg: colour 14 becomes 6 with bold.
        look.bold = look.bold || (pc.fg & 0x08) != 0;
        break;
    case colour_depth::none:
        look.bold = look.bold || (pc.fg & 0x08) != 0;
        // The colours stay -1, so inverse alone marks a background that is not black after
        // shown_as: 1Fh through same_colours is bold and inverse.
        look.reverse = look.reverse || (!mono && pc.bg != 0);
        break;
    }
    return look;
}

} // namespace b800::term
