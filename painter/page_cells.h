#pragma once
// Cells of the painter's page (the colour text page), read and written in place.
#include "painter/half_blocks.h"

namespace b800 {

// 1-based column and row; callers keep them on the page.
cell_value page_cell(int x, int y);
void set_page_cell(int x, int y, cell_value value);

} // namespace b800
