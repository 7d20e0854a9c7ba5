#pragma once
// The bytes that show each code page 437 character on the terminal, in the locale's character
// set: UTF-8 as it is; in any other set the character itself where the set has it, else a line or
// block character of the terminal's line-drawing set (acsc, between smacs and rmacs), else the
// nearest ASCII character.
#include <array>
#include <string>

#include "b800/term/terminfo_internal.h"

namespace b800::term {

struct glyph {
    std::array<char, 4> bytes{};
    int size = 0;
    bool line_drawing = false; // sent with the line-drawing set on
};

using glyph_set = std::array<glyph, 256>;

glyph_set glyphs_in(const std::string& codeset, const terminal_description& terminal);

} // namespace b800::term
