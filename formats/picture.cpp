/*
 * Fills a page in steps of two bytes, the character first and its attribute after.
 */
#include "formats/picture.h"

namespace b800::formats {

page_image blank_page(std::uint8_t attribute) {
    page_image cells;
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = blank_char;
        cells[i + 1] = attribute;
    }
    return cells;
}

} // namespace b800::formats
