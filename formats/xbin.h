#pragma once
// XBin (".xb"): an 11-byte header ("XBIN", 1Ah, the width and height, the font's height and
// flags), then an optional palette (16 colours of 6-bit red, green and blue), an optional font
// (256 or 512 characters of 1 to 32 scan lines) and the cells, as in binary text or
// run-length compressed; a SAUCE record may follow.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/results.h"
#include "formats/sauce.h"

namespace b800::formats {

// The picture with its palette and font when it has them, the non-blink flag when bit 7 is a
// bright background, and its cells compressed (`compressed`) or as they are. Compressed, each
// run stays within a row: up to 64 cells of one character and attribute, of one character,
// of one attribute, or of cells as they are. A SAUCE record as `use` says (never needed).
write_result write_xbin(const picture& pic, const sauce_text& text,
                        sauce_use use = sauce_use::as_needed, bool compressed = true);

// Reads an XBin with or without its SAUCE record. A header that is not XBin's, a size that is
// no picture's, a font height outside 1 to 32, or a palette or font the file does not hold
// whole is refused; cells the file ends before are black blanks (00h 00h), with a note.
read_result read_xbin(std::span<const std::uint8_t> file, picture& pic);

} // namespace b800::formats
