/*
 * Finds a cell's glyph in a picture's own font and turns glyphs into CSS masks. The cell gives a
 * glyph number, the number gives the place of its scan lines, and those are either tested for
 * emptiness or drawn as an SVG path. Glyph numbers must be below the font's character count, as
 * the lookup has no range check.
 */
#include "formats/html_glyphs.h"

#include <algorithm>

namespace b800::formats {

namespace {
constexpr int glyph_width = 8;

const std::uint8_t* glyph_lines(const text_font& font, int glyph) {
    return font.glyphs.data() +
           static_cast<std::size_t>(glyph) * static_cast<std::size_t>(font.height);
}
} // namespace

int glyph_of(const text_font& font, pc::cell c) {
    // In a 512-character font, character 65 with attribute 0Fh is glyph 321; in a 256-character
    // font it stays 65.
    return c.ch + (font.characters == 512 && (c.attr & 0x08) != 0 ? 256 : 0);
}

bool glyph_empty(const text_font& font, int glyph) {
    const std::uint8_t* lines = glyph_lines(font, glyph);
    return std::all_of(lines, lines + font.height, [](std::uint8_t b) { return b == 0; });
}

std::string glyph_mask_rule(const text_font& font, int glyph) {
    // A path of one rectangle for each run of lit pixels in a scan line, leftmost pixel in bit 7.
    std::string path;
    const std::uint8_t* lines = glyph_lines(font, glyph);
    for (int y = 0; y < font.height; ++y) {
        for (int x = 0; x < glyph_width;) {
            if ((lines[y] & (0x80 >> x)) == 0) {
                ++x;
                continue;
            }
            int run = 1;
            while (x + run < glyph_width && (lines[y] & (0x80 >> (x + run))) != 0) {
                ++run;
            }
            path += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(run) +
                    "v1h-" + std::to_string(run) + "z";
            x += run;
        }
    }
    const std::string h = std::to_string(font.height);
    // The URL stands in double quotes, so the SVG uses single ones and escapes its angle brackets.
    const std::string image = "url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' "
                              "width='8' height='" +
                              h + "' shape-rendering='crispEdges'%3E%3Cpath d='" + path +
                              "'/%3E%3C/svg%3E\")";
    return ".g" + std::to_string(glyph) + "{-webkit-mask-image:" + image + ";mask-image:" + image +
           "}\n";
}

} // namespace b800::formats
