#pragma once
// Screen image files (".scn") as the formats see them: the 4000 bytes of an 80 x 25 page.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "formats/results.h"

namespace b800::formats {

// A screen image holds exactly 80 x 25 cells: a picture of another size is refused, never cut.
write_result write_screen_image(const picture& pic);

// As the painter loads a screen image: an 80 x 25 picture, of which a shorter file leaves the
// rest 00h 00h; bytes past 4000 are ignored. Bit 7 is read as blink.
read_result read_screen_image(std::span<const std::uint8_t> file, picture& pic);

} // namespace b800::formats
