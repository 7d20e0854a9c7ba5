#pragma once
// How a golden screen is stored: an 80 × 25 screen as the painter's 4000-byte screen image
// (.scn), any other size as an XBin image (.xb) with no palette, font or compression, whose
// header holds the width and height. Both hold the cells as the adapter does, character then
// attribute, row by row, and the painter opens both.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "b800/testing/screen.h"

namespace b800::testing::detail {

// The bytes of the file that stores `s`.
std::vector<std::uint8_t> golden_image_of(const screen& s);

// The screen a stored file holds, or what is wrong with it ("holds 5 bytes, …"). An XBin image
// with a palette or font is read for its cells; a compressed one is refused.
std::variant<screen, std::string> screen_of_golden_image(std::span<const std::uint8_t> file);

} // namespace b800::testing::detail
