#pragma once
// The Unicode character a cell stands for in text output.
#include <cstdint>

#include "b800/pc/code_page.h"

namespace b800::formats {

// The code page 437 character, with 00h as a blank; FFh stays the no-break space it is, so
// text read back gives FFh again.
inline char32_t text_glyph(std::uint8_t ch) {
    return ch == 0 ? U' ' : pc::unicode_of(ch);
}

} // namespace b800::formats
