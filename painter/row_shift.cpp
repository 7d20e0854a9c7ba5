/*
 * Shifts part of one row in place, cell by cell, ignoring positions off the page.
 */
#include "painter/row_shift.h"

#include "painter/painter_page.h"

namespace b800 {

void shift_row_right(painter_page& page, int x, int y) {
    if (!page.contains(x, y)) {
        return;
    }
    // Runs from the right so that each cell is read before it is overwritten; column x keeps its
    // own.
    for (int col = page.width(); col > x; --col) {
        page.set(col, y, page.at(col - 1, y));
    }
}

void shift_row_left(painter_page& page, int x, int y) {
    if (!page.contains(x, y) || x < 2) {
        return;
    }
    for (int col = x - 1; col < page.width() - 1; ++col) {
        page.set(col, y, page.at(col + 1, y));
    }
}

} // namespace b800
