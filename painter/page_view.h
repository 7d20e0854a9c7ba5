#pragma once
// The screen as a view onto the page: all the cells of text memory, in whatever text mode the
// screen is (80 × 25 unless the program was started in a larger one), show the page from a
// top-left cell on, and the view follows the cursor so that the cursor is always on screen.
// Cells of the view past the page's edge show a dark shade. The view is drawn into text memory
// before every wait for input, with a marked block shown inverted and the chosen graphics
// character over the view's bottom-left cell: neither is page content.
#include <cstdint>
#include <optional>

#include "painter/block_edit.h"
#include "painter/painter_page.h"

namespace b800 {

// The view's size: the screen's.
int view_columns();
int view_rows();

struct page_view {
    int left = 1; // the page's column and row in the screen's top-left cell
    int top = 1;

    // Scrolls as little as puts page cell (x, y) on screen.
    void follow(int x, int y);
    // Keeps the view from showing more past the page's right and bottom edges than it must.
    void clamp_to(const painter_page& page);
    // The page cell at screen cell (col, row), both 1-based.
    int page_x(int col) const { return left + col - 1; }
    int page_y(int row) const { return top + row - 1; }
    // The screen cell of page cell (x, y).
    int screen_col(int x) const { return x - left + 1; }
    int screen_row(int y) const { return y - top + 1; }
};

// What the view shows over the page's cells.
struct view_overlay {
    std::optional<block_rect> block;       // shown inverted
    std::optional<std::uint8_t> indicator; // the graphics character, in `indicator_attr`
    std::uint8_t indicator_attr = 0x07;
};

// Draws the view of `page` into the colour text page.
void draw_view(const painter_page& page, const page_view& view, const view_overlay& overlay);

} // namespace b800
