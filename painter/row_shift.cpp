#include "painter/row_shift.h"

#include <cstddef>
#include <cstdint>

#include "b800/pc/far.h"
#include "b800/pc/ports.h"
#include "b800/pc/text_page.h"

namespace b800 {

namespace {

using pc::cell_bytes;
using pc::page_columns;
using pc::page_rows;

// Byte address of cell (x, y) of the colour text page.
far_ptr cell(int x, int y) {
    return MK_FP(pc::colour_segment, static_cast<std::uint16_t>(pc::cell_offset(x, y)));
}

bool on_page(int x, int y) {
    return x >= 1 && x <= page_columns && y >= 1 && y <= page_rows;
}

} // namespace

void shift_row_right(int x, int y) {
    if (!on_page(x, y)) {
        return;
    }
    // One overlapping copy does what copying cell i to i + 1 from column 79 down to x does.
    far_copy(cell(x + 1, y), cell(x, y), (page_columns - x) * cell_bytes);
}

void shift_row_left(int x, int y) {
    if (!on_page(x, y) || x < 2) {
        return;
    }
    far_copy(cell(x - 1, y), cell(x, y), (page_columns - x) * cell_bytes);
}

} // namespace b800
