#pragma once
// Binary text (".bin"): the cells of the page as they lie in text memory, row 1 first, then an
// end-of-file byte and a SAUCE record naming the width and the meaning of bit 7.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/results.h"
#include "formats/sauce.h"

namespace b800::formats {

write_result write_binary_text(const picture& pic, const sauce_text& text);

// Reads whole rows of cells, with or without SAUCE. A SAUCE record gives the width (80
// columns when it names none) and the meaning of bit 7; columns past 80 and rows past 25 are
// left out with a note, and rows the file does not have are black blanks (00h 00h).
read_result read_binary_text(std::span<const std::uint8_t> file, picture& pic);

} // namespace b800::formats
