#pragma once
// ANSI art (".ans"): code page 437 characters with the escape sequences of the DOS console
// driver, an end-of-file byte 1Ah and a SAUCE record.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/results.h"
#include "formats/sauce.h"

namespace b800::formats {

// Writes the page with the fewest SGR sequences (0 reset, 1 bright foreground, 5 blink or
// bright background, 30-37, 40-47) that give every cell its attribute, starting from light
// grey on black. A row's trailing blanks in light grey on black are left out and the row
// ended with CR LF; a full row is not ended, since the 80th character takes the cursor to
// the next row. The five bytes a reader acts on (09h, 0Ah, 0Dh, 1Ah, 1Bh) cannot stand in the
// text; such cells are written as blanks, with a note. SAUCE: character/ANSi, 80 × 25, the
// iCE-colours flag when bit 7 is a bright background.
write_result write_ansi(const picture& pic, const sauce_text& text);

// Reads SGR 0, 1, 5, 30-37 and 40-47; the cursor movements CUU, CUD, CUF, CUB, CUP and HVP;
// save and restore of the cursor; ED and EL (which blank in the current attribute; ED 2 also
// homes the cursor); CR, LF (which also returns to column 1), tab stops every 8 columns, the
// wrap after the last column, and 1Ah as the end. Other sequences are passed over. The page
// starts as blanks in light grey on black. The SAUCE record gives the width (80 when it names
// none) and the meaning of bit 7 and is never shown. What lies past column 80 or row 25 is
// left out with a note. A SAUCE record naming another kind of file is refused.
read_result read_ansi(std::span<const std::uint8_t> file, picture& pic);

} // namespace b800::formats
