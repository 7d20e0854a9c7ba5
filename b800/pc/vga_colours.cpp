/*
 * Converts the PC's 16 colours to RGB and to standard colour numbers, and finds the palette entry
 * nearest to an RGB value. Both searches walk their candidates upwards and keep the first with the
 * least colour_distance.
 */
#include "b800/pc/vga_colours.h"

#include <array>

namespace b800::pc {

namespace {
// PC colour bits are 1 blue, 2 green, 4 red; the standard colours' are 1 red, 2 green, 4 blue.
constexpr std::array<int, 8> standard_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};
} // namespace

std::uint32_t vga_rgb(int pc_colour) {
    return vga_colour_table[static_cast<std::size_t>(pc_colour & 0x0F)];
}

int standard_colour(int pc_colour) {
    // The bright bit passes through unchanged: PC 12 is 4 + 8 and becomes 1 + 8 = 9.
    return standard_of_pc[pc_colour & 0x07] + (pc_colour & 0x08);
}

std::uint32_t fixed_colour_rgb(int index) {
    if (index >= 232) {
        const auto grey = static_cast<std::uint32_t>(8 + (index - 232) * 10);
        return grey << 16 | grey << 8 | grey;
    }
    // Needs an index of at least 16. Entry 110 is 94 in the cube, steps 2, 3 and 4, so 0x87AFD7.
    const int cube = index - 16;
    auto level = [](int step) {
        return static_cast<std::uint32_t>(step == 0 ? 0 : 55 + step * 40);
    };
    return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

int colour_distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

int nearest_vga_colour(std::uint32_t rgb) {
    int best = 0;
    for (int n = 1; n < 16; ++n) {
        if (colour_distance(rgb, vga_rgb(n)) < colour_distance(rgb, vga_rgb(best))) {
            best = n;
        }
    }
    return best;
}

int nearest_fixed_colour(std::uint32_t rgb) {
    // Starts at 16 because fixed_colour_rgb does not cover the standard colours.
    int best = 16;
    for (int index = 17; index < 256; ++index) {
        if (colour_distance(rgb, fixed_colour_rgb(index)) <
            colour_distance(rgb, fixed_colour_rgb(best))) {
            best = index;
        }
    }
    return best;
}

} // namespace b800::pc
