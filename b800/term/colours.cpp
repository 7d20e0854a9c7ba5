/*
 * Turns a PC attribute byte into the look a terminal can give it, and PC colour numbers into the
 * terminal's. look_of first decodes the byte as the monochrome or the colour adapter would, into
 * PC colours and flags, then reduces these to what the depth can show. Its colours stay in PC
 * numbering; terminal_colour converts them separately, by exact RGB, nearest palette entry or
 * reordered bits. The functions share only constant tables, so calls need no order.
 */
#include "b800/term/colours_internal.h"

#include <array>

namespace b800::term {

namespace {
constexpr std::array<std::uint32_t, 16> vga_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// PC colour bits are 1 blue, 2 green, 4 red; the terminal's are 1 red, 2 green, 4 blue.
constexpr std::array<int, 8> standard_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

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
        // The colours stay 7 on 0 because the reverse flag does the swap; storing 0 on 7 as well
        // would swap twice.
        look.reverse = true;
    } else if (fg == 1 && bg == 0) {
        look.underline = true;
    }
    return look;
}

pc_look colour_look(std::uint8_t attr, bool blink) {
    // 9Eh gives 14 on 1 blinking, or 14 on 9 steady when bit 7 belongs to the background.
    pc_look look{attr & 0x0F, (attr >> 4) & (blink ? 0x07 : 0x0F)};
    look.blink = blink && (attr & 0x80) != 0;
    return look;
}
} // namespace

std::uint32_t vga_rgb(int pc_colour) {
    return vga_palette[pc_colour & 0x0F];
}

int standard_colour(int pc_colour) {
    // Only the low three bits are reordered; the bright bit keeps its place, so 14 becomes 3 + 8 =
    // 11.
    return standard_of_pc[pc_colour & 0x07] + (pc_colour & 0x08);
}

std::uint32_t fixed_colour_rgb(int index) {
    if (index >= 232) {
        const auto grey = static_cast<std::uint32_t>(8 + (index - 232) * 10);
        return grey << 16 | grey << 8 | grey;
    }
    // Entry 16 + 36r + 6g + b, with steps 0 to 5 at levels 0, 95, 135, 175, 215 and 255.
    const int cube = index - 16;
    auto level = [](int step) {
        return static_cast<std::uint32_t>(step == 0 ? 0 : 55 + step * 40);
    };
    return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

int nearest_fixed_colour(std::uint32_t rgb) {
    auto distance = [rgb](std::uint32_t other) {
        int sum = 0;
        for (int shift : {16, 8, 0}) {
            const int d =
                static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((other >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    int best = 16;
    for (int index = 17; index < 256; ++index) {
        // The strict comparison keeps the lowest index on a tie. 0xAAAAAA picks grey 248 (168 per
        // channel, sum 12) over cube entry 145 (175, sum 75).
        if (distance(fixed_colour_rgb(index)) < distance(fixed_colour_rgb(best))) {
            best = index;
        }
    }
    return best;
}

int terminal_colour(int pc_colour, colour_depth depth) {
    switch (depth) {
    case colour_depth::direct:
        return static_cast<int>(vga_rgb(pc_colour));
    case colour_depth::cube:
        return nearest_fixed_colour(vga_rgb(pc_colour));
    case colour_depth::sixteen:
    case colour_depth::eight:
        return standard_colour(pc_colour);
    case colour_depth::none:
        break;
    }
    return -1;
}

cell_look look_of(std::uint8_t attr, bool mono, colour_depth depth, bool blink) {
    const pc_look pc = mono ? mono_look(attr) : colour_look(attr, blink);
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
        look.bold = look.bold || (pc.fg & 0x08) != 0;
        break;
    case colour_depth::none:
        look.bold = look.bold || (pc.fg & 0x08) != 0;
        // fg and bg stay -1 here, so the flags carry everything: colour attribute 1Fh comes out
        // bold and inverse.
        look.reverse = look.reverse || (!mono && pc.bg != 0);
        break;
    }
    return look;
}

} // namespace b800::term
