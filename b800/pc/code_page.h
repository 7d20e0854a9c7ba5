#pragma once
// Code page 437, the character set of the PC's text modes, and Unicode.
#include <cstdint>
#include <string>

namespace b800::pc {

// The Unicode character that code page 437 byte `byte` stands for: 01h-1Fh are the PC's
// graphic symbols (☺ … ▼), 7Fh is ⌂, FFh the no-break space; 00h gives U+0000.
char32_t unicode_of(std::uint8_t byte);

// What a cell shows for `byte` drawn as Unicode: unicode_of, except that 00h and FFh are
// blanks.
char32_t glyph_of(std::uint8_t byte);

// The code page 437 byte that stands for `ch`, or -1 when the code page has no such character.
int cp437_of(char32_t ch);

// Appends `ch` to `text` in UTF-8.
void append_utf8(std::string& text, char32_t ch);

} // namespace b800::pc
