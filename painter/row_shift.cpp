#include "painter/row_shift.h"

#include <cstddef>
#include <cstdint>

#include "b800/pc/far.h"
#include "b800/pc/ports.h"

namespace b800 {

namespace {

constexpr int page_columns = 80;
constexpr int page_rows = 25;
constexpr std::size_t cell_bytes = 2;

// Byte address of cell (x, y) of the colour text page.
far_ptr cell(int x, int y) {
    const auto offset = ((y - 1) * page_columns + (x - 1)) * cell_bytes;
    return MK_FP(0xB800, static_cast<std::uint16_t>(offset));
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
