#pragma once
// A picture's own font in HTML: each glyph a mask of whole pixels (an SVG image in the style
// sheet) through which the cell's foreground colour shows.
#include <string>

#include "b800/pc/text_page.h"
#include "formats/text_style.h"

namespace b800::formats {

// The glyph a cell shows: its character, in the second 256 of a 512-character font when bit 3
// of its attribute is set.
int glyph_of(const text_font& font, pc::cell c);

// True when no pixel of `glyph` is lit.
bool glyph_empty(const text_font& font, int glyph);

// The style rule of class "g<glyph>": `glyph` as a mask 8 pixels wide and the font's height.
std::string glyph_mask_rule(const text_font& font, int glyph);

} // namespace b800::formats
