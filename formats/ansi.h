#pragma once
// ANSI art (".ans"): code page 437 characters with the escape sequences of the DOS console
// driver, an end-of-file byte 1Ah and a SAUCE record.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/read_options.h"
#include "formats/results.h"
#include "formats/sauce.h"

namespace b800::formats {

// Writes the picture with the fewest SGR sequences (0 reset, 1 bright foreground, 5 blink or
// bright background, 30-37, 40-47) that give every cell its attribute, starting from light
// grey on black. A row's trailing blanks in light grey on black are left out and the row
// ended with CR LF; a full row is not ended, since its last character takes the cursor to
// the next row. The five bytes a reader acts on (09h, 0Ah, 0Dh, 1Ah, 1Bh) cannot stand in the
// text; such cells are written as blanks, with a note. A picture whose bit 7 is a bright
// background starts with ESC [?33h, which switches iCE colours on. SAUCE (as `use` says; needed
// for a width other than 80 or iCE colours): character/ANSi, the picture's width and height,
// the iCE-colours flag when bit 7 is a bright background.
write_result write_ansi(const picture& pic, const sauce_text& text,
                        sauce_use use = sauce_use::always);

// Reads SGR 0, 1, 5, 30-37 and 40-47; the cursor movements CUU, CUD, CUF, CUB, CUP and HVP;
// save and restore of the cursor; ED and EL (which blank in the current attribute; ED 2 also
// homes the cursor); CR, LF (which also returns to column 1), tab stops every 8 columns, the
// wrap after the last column, ESC [?33h and ESC [?33l (bit 7 is a bright background, or blinks,
// from there on for the whole picture), and 1Ah as the end. Other sequences are passed over. The
// picture starts as blanks in light grey on black and grows downward to the last row the
// file writes, ends with a line feed or erases, at least the height its SAUCE record gives.
// The record gives the width (else `options.width`, else 80) and the meaning of bit 7 and is
// never shown. Rows past the largest picture are left out with a note. A SAUCE record naming
// another kind of file is refused.
read_result read_ansi(std::span<const std::uint8_t> file, picture& pic,
                      const read_options& options = {});

} // namespace b800::formats
