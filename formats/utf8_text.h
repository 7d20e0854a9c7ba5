#pragma once
// The page as UTF-8 text: with the colours as SGR sequences for a terminal (`cat` shows the
// picture), or plain; and UTF-8 text read into the page.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/read_options.h"
#include "formats/results.h"

namespace b800::formats {

// How the colours of the text are given.
enum class text_colours {
    plain,   // none: characters only, trailing blanks of a row left out
    sixteen, // SGR 30-37, 90-97 and 40-47, 100-107: the terminal's own 16 colours
    cube,    // SGR 38;5 and 48;5: the 256-colour palette's fixed entries nearest the VGA's
    direct,  // SGR 38;2 and 48;2: the exact VGA colours
};

// The colours are those the terminal backend draws the page in at the same depth.
// Every row holds its characters (plain: up to its last non-blank) and ends with a line feed; in
// colour each row sets its colours afresh and ends with a reset (SGR 0), so a row shows the same
// wherever it is printed. A blinking cell gets SGR 5 unless bit 7 is a bright background.
write_result write_utf8_text(const picture& pic, text_colours colours);

// Each character becomes its code page 437 byte, or "?" when the code page has none; the
// text is light grey on black. Rows end at LF, CR LF or CR; tabs stop every 8 columns; a
// leading byte-order mark and SGR and other control sequences are passed over. The picture is
// as wide as the longest row, at least `options.width` (else 80) columns, and has a row for
// every line; what lies past the largest picture is left out with a note. A file that is not
// valid UTF-8 is refused.
read_result read_utf8_text(std::span<const std::uint8_t> file, picture& pic,
                           const read_options& options = {});

} // namespace b800::formats
