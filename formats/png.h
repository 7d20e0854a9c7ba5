#pragma once
// The picture as a PNG image, drawn in the PC's 8 × 16 text-mode font with the VGA colours.
#include <cstddef>

#include "formats/picture.h"
#include "formats/results.h"

namespace b800::formats {

// Cells 8 pixels wide give 640 × 400 for 80 × 25 cells; 9 pixels wide, as the VGA's text mode
// shows them (the line-drawing characters C0h-DFh carry their last column into the ninth),
// give 720 × 400.
inline constexpr int narrow_cells = 8;
inline constexpr int vga_cells = 9;
inline constexpr int cell_height = 16;

// The largest image drawn, in pixels, and in columns (the renderer counts them in 15 bits).
inline constexpr std::size_t largest_png_pixels = std::size_t{1} << 27;
inline constexpr int widest_png = 32767;

// Bit 7 is drawn as a bright background when the picture says so, otherwise as the steady
// colour of a blinking cell. `cell_width` is 8 or 9. A picture with its own palette or font is
// drawn in them, in cells 8 pixels wide. A picture larger than the limits above is refused
// with the reason.
write_result write_png(const picture& pic, int cell_width);

} // namespace b800::formats
