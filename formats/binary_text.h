#pragma once
// Binary text (".bin"): the cells of the picture as they lie in text memory, row 1 first, then
// an end-of-file byte and a SAUCE record naming the width and the meaning of bit 7.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/read_options.h"
#include "formats/results.h"
#include "formats/sauce.h"

namespace b800::formats {

// A binary text picture is an even number of columns wide, as its SAUCE record gives the width
// in pairs of columns; a picture of an odd width is refused. SAUCE (as `use` says; needed for a
// width other than 160 or iCE colours): binary text, the file type half the width and TInfo1
// the width, as readers take it, the iCE-colours flag when bit 7 is a bright background.
write_result write_binary_text(const picture& pic, const sauce_text& text,
                               sauce_use use = sauce_use::always);

// Reads the cells, with or without SAUCE. A SAUCE record gives the width (twice its file type,
// else its TInfo1, else `options.width`, else 160 columns) and the meaning of bit 7; a last row the
// file holds only part of is filled with black blanks (00h 00h). A file of more cells than the
// largest picture is refused.
read_result read_binary_text(std::span<const std::uint8_t> file, picture& pic,
                             const read_options& options = {});

} // namespace b800::formats
