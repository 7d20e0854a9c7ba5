#include "formats/picture.h"

#include <algorithm>

namespace b800::formats {

page_image blank_page(std::uint8_t attribute) {
    page_image cells;
    const pc::cell_row all = pc::as_cells(cells);
    std::fill(all.begin(), all.end(), pc::cell{blank_char, attribute});
    return cells;
}

} // namespace b800::formats
