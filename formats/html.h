#pragma once
// The page as a self-contained HTML file: one <pre> of UTF-8 glyphs whose runs of equal
// colours are spans with a foreground and a background class, the VGA colours in the file's
// own style sheet.
#include <string>

#include "formats/picture.h"
#include "formats/results.h"

namespace b800::formats {

// Bit 7 is a bright background when the picture says so, otherwise a blinking foreground (a
// CSS animation). `title` (code page 437) names the document; empty gives a generic title.
write_result write_html(const picture& pic, const std::string& title);

} // namespace b800::formats
