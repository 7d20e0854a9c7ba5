/*
 * Copies the painter's page into a picture the formats can write, either whole or fitted to one
 * screen, and turns a picture back into the grid of a page.
 */
#include "painter/page_picture.h"

#include "b800/screen/screen.h"

namespace b800 {

formats::picture picture_of(const painter_page& page) {
    formats::picture pic;
    pic.width = page.width();
    pic.height = page.height();
    pic.cells = page.grid().cells;
    pic.bright_backgrounds = what_blink() == 0;
    return pic;
}

formats::picture screen_part_of(const painter_page& page) {
    formats::picture pic = formats::make_picture(pc::page_columns, pc::page_rows);
    for (int row = 0; row < pc::page_rows && row < page.height(); ++row) {
        for (int col = 0; col < pc::page_columns && col < page.width(); ++col) {
            // The picture counts its cells from 0, the page from 1.
            pic.at(col, row) = page.at(col + 1, row + 1);
        }
    }
    pic.bright_backgrounds = what_blink() == 0;
    return pic;
}

page_grid grid_of(formats::picture pic) {
    return {pic.width, pic.height, std::move(pic.cells)};
}

} // namespace b800
