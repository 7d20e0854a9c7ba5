#include "painter/page_picture.h"

#include <algorithm>

#include "b800/screen/screen.h"

namespace b800 {

formats::picture picture_of(const painter_page& page) {
    formats::picture pic;
    const pc::cell_row cells = pc::as_cells(pic.cells);
    const int columns = std::min(page.width(), formats::page_columns);
    for (int y = 1; y <= std::min(page.height(), formats::page_rows); ++y) {
        std::copy_n(page.row(1, y), columns, cells.begin() + pc::cell_index(1, y));
    }
    pic.bright_backgrounds = what_blink() == 0;
    return pic;
}

page_grid grid_of(const formats::picture& pic) {
    const pc::const_cell_row cells = pc::as_cells(pic.cells);
    return {formats::page_columns, formats::page_rows, {cells.begin(), cells.end()}};
}

} // namespace b800
