#pragma once
// The VGA palette of the PC's 16 text colours, and the 256-colour palette (16 standard colours,
// a 6 × 6 × 6 cube, 24 greys) that stands for it where exact colours are not at hand.
#include <array>
#include <cstdint>

namespace b800::pc {

// The colours (0xRRGGBB) of the attribute colours 0 … 15, as an adapter shows them.
using colour_table = std::array<std::uint32_t, 16>;
// The VGA's own, as every colour adapter shows them until a program changes its palette.
inline constexpr colour_table vga_colour_table = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The RGB value (0xRRGGBB) of PC colour 0 … 15 in the VGA palette.
std::uint32_t vga_rgb(int pc_colour);
// The standard colour number (0 … 15) that stands for PC colour 0 … 15: the PC counts blue,
// green, red (1 blue, 4 red, 6 brown), the standard colours red, green, blue.
int standard_colour(int pc_colour);
// How far apart two colours (0xRRGGBB) are: the sum of the squared differences of their parts.
int colour_distance(std::uint32_t a, std::uint32_t b);
// The PC colour 0 … 15 whose VGA colour is nearest to `rgb` (the lowest of equally near ones).
int nearest_vga_colour(std::uint32_t rgb);
// The entry 16 … 255 of the 256-colour palette nearest to `rgb`.
int nearest_fixed_colour(std::uint32_t rgb);
// The RGB value of entry 16 … 255 of the 256-colour palette.
std::uint32_t fixed_colour_rgb(int index);

} // namespace b800::pc
