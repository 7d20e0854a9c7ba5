#include "formats/picture.h"

namespace b800::formats {

page_cells blank_page(std::uint8_t attribute) {
    page_cells cells;
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = blank_char;
        cells[i + 1] = attribute;
    }
    return cells;
}

} // namespace b800::formats
