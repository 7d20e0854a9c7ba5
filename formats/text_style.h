#pragma once
// What some formats carry besides the cells: the 16 colours a picture is drawn in and the font
// of its characters, as a VGA's colour registers and character generator hold them.
#include <array>
#include <cstdint>
#include <vector>

namespace b800::formats {

// The 16 colours of the attributes' colour numbers: red, green and blue from 0 to 63 each.
struct text_palette {
    std::array<std::array<std::uint8_t, 3>, 16> colours{};

    bool operator==(const text_palette&) const = default;
    // Colour `n` as 0xRRGGBB, each part widened from 6 to 8 bits.
    std::uint32_t rgb(int n) const;
};

// A font of `characters` (256 or 512) glyphs, 8 pixels wide and `height` (1 to 32) scan lines
// high: a byte a scan line, the leftmost pixel in bit 7, glyph 0 first. With 512 characters,
// bit 3 of an attribute chooses the second 256 (and the foreground has 8 colours).
struct text_font {
    int height = 16;
    int characters = 256;
    std::vector<std::uint8_t> glyphs;

    bool operator==(const text_font&) const = default;
};

// The VGA's own 16 colours as a palette.
text_palette vga_palette();

} // namespace b800::formats
