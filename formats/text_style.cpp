/*
 * Converts colours between the 6-bit parts a palette stores and 8-bit RGB.
 */
#include "formats/text_style.h"

#include "b800/pc/vga_colours.h"

namespace b800::formats {

namespace {
// Repeats the top two bits at the bottom so the range is filled: 63 becomes 252 + 3 = 255, and 42
// becomes 168 + 2 = 170.
std::uint32_t widened(std::uint8_t six_bits) {
    return static_cast<std::uint32_t>(six_bits << 2 | six_bits >> 4);
}
} // namespace

std::uint32_t text_palette::rgb(int n) const {
    const auto& c = colours[static_cast<std::size_t>(n)];
    return widened(c[0]) << 16 | widened(c[1]) << 8 | widened(c[2]);
}

text_palette vga_palette() {
    text_palette palette;
    for (int n = 0; n < 16; ++n) {
        const auto rgb = static_cast<std::uint32_t>(pc::vga_rgb(n));
        for (int part = 0; part < 3; ++part) {
            // Dropping the low two bits undoes widened: 170 gives 42 again.
            palette.colours[static_cast<std::size_t>(n)][static_cast<std::size_t>(part)] =
                static_cast<std::uint8_t>(((rgb >> (16 - 8 * part)) & 0xFF) >> 2);
        }
    }
    return palette;
}

} // namespace b800::formats
