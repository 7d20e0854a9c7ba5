/*
 * Reads and writes single cells directly in the colour text page, where each cell is a character
 * byte followed by its attribute byte.
 */
#include "painter/page_cells.h"

#include "b800/pc/far.h"
#include "b800/pc/text_page.h"

namespace b800 {

namespace {
far_ptr cell(int x, int y) {
    return MK_FP(pc::colour_segment, static_cast<std::uint16_t>(pc::cell_offset(x, y)));
}
} // namespace

cell_value page_cell(int x, int y) {
    const far_ptr p = cell(x, y);
    return {p[0], p[1]};
}

void set_page_cell(int x, int y, cell_value value) {
    const far_ptr p = cell(x, y);
    p[0] = value.ch;
    p[1] = value.attr;
}

} // namespace b800
