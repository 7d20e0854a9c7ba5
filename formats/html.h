#pragma once
// The picture as a self-contained HTML file: a grid of cells of a fixed 8 × 16 pixels, as the
// PNG export draws them, each row exactly one cell high, in the picture's colours (its own
// palette, else the VGA's) from the file's own style sheet. Every cell that holds a
// character is an element of its own, so that a glyph stands where its cell is whatever font
// the browser draws it in; a run of blanks is one element as wide as the run. A picture with
// its own font is drawn in it, pixel for pixel, in cells as high as its glyphs.
#include <string>

#include "formats/picture.h"
#include "formats/results.h"

namespace b800::formats {

inline constexpr int html_cell_width = 8;
inline constexpr int html_cell_height = 16;

// Bit 7 is a bright background when the picture says so, otherwise a blinking foreground (a
// CSS animation). `title` (code page 437) names the document; empty gives a generic title.
write_result write_html(const picture& pic, const std::string& title);

} // namespace b800::formats
