#pragma once
// The painter's page as the formats see it, and back: a picture of the page's size and cells,
// with bit 7 as the bright-background switch makes it mean on the screen.
#include "formats/picture.h"
#include "painter/painter_page.h"

namespace b800 {

formats::picture picture_of(const painter_page& page);

// The top-left 80 × 25 cells of the page, blanks in light grey on black past its edges: what
// a screen image holds of it.
formats::picture screen_part_of(const painter_page& page);

// The cells of `pic` as a page.
page_grid grid_of(formats::picture pic);

} // namespace b800
