#pragma once
// The painter's page as bytes: the 4000 bytes of the colour text page at B800h:0000h, and the
// comparison that tells whether two pages differ in what a user painted.
#include <array>
#include <cstddef>
#include <cstdint>

#include "b800/pc/text_page.h"
#include "painter/screen_file.h"

namespace b800 {

using pc::page_columns;
using pc::page_rows;

using page_image = std::array<std::uint8_t, screen_image_size>;

// The bottom-left cell, which shows the chosen graphics character and colours before every key
// instead of what was painted there; its index and its byte offset.
inline constexpr std::size_t indicator_cell = pc::cell_index(1, page_rows);
inline constexpr std::size_t indicator_offset = indicator_cell * pc::cell_bytes;

page_image read_page();
void write_page(const page_image& page);

// True when the pages hold the same cells, the indicator cell left out.
bool same_painting(const page_image& a, const page_image& b);

} // namespace b800
