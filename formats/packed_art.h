#pragma once
// The art scene's other formats, read only: Artworx (".adf") and iCE Draw (".idf"), cells with
// their own font and palette; PCBoard (".pcb"), text with @X colour codes; and TundraDraw
// (".tnd"), characters with 24-bit colours. Each may end with a SAUCE record, which is kept.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/read_options.h"
#include "formats/results.h"

namespace b800::formats {

// A version byte, a palette of 64 colours (of which the 16 attribute colours are the EGA's
// entries 0-5, 20, 7 and 56-63), a font of 256 characters 16 scan lines high, then rows of 80
// cells as in binary text; bit 7 is a bright background.
read_result read_artworx(std::span<const std::uint8_t> file, picture& pic);

// A header (04h "1.4", then the first and last column and row, 16 bits each), the cells with
// runs (01h 00h, a 16-bit count, then the cell to repeat), then a font of 256 characters 16
// scan lines high and a palette of 16 colours; bit 7 is a bright background.
read_result read_ice_draw(std::span<const std::uint8_t> file, picture& pic);

// Text 80 columns wide (or as SAUCE or `options.width` says) in which @Xbf sets the attribute
// (background b, foreground f, hexadecimal), @CLS@ clears the picture and @POS:n@ moves to
// column n; CR, LF, tabs and the wrap as in ANSI art, 1Ah ends. The picture grows downward.
read_result read_pcboard(std::span<const std::uint8_t> file, picture& pic,
                         const read_options& options = {});

// 18h "TUNDRA24", then characters, each drawn in the colours last set (black on black before
// the first): 01h and two 32-bit numbers move to a row and column (0 the first); 02h, a character
// and a 24-bit colour (in 32 bits) draw the character in that foreground; 04h the same for the
// background; 06h a character and both colours. Colours are taken to the nearest of the 16, with a
// note saying how many were not exact. 80 columns wide unless SAUCE or `options.width` says
// otherwise.
read_result read_tundra(std::span<const std::uint8_t> file, picture& pic,
                        const read_options& options = {});

} // namespace b800::formats
