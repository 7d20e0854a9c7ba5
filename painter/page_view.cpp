/*
 * Builds the whole screen in a buffer, page cells first, then the inverted block, then the
 * indicator, and copies it to text memory in one go. Calling follow and then clamp_to keeps a
 * cursor that is on the page in sight.
 */
#include "painter/page_view.h"

#include <algorithm>
#include <vector>

#include "b800/pc/far.h"
#include "b800/pc/ports.h"
#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"

namespace b800 {

namespace {
constexpr cell_value past_the_edge{0xB0, 0x08}; // ░ in dark grey
constexpr std::uint8_t inverting = 0x77;        // the colours flipped, intensity and blink kept
} // namespace

int view_columns() {
    return scr.columns;
}

int view_rows() {
    return scr.rows;
}

void page_view::follow(int x, int y) {
    // On 80 columns with left at 1, a cursor at x = 100 moves left to 21, the nearest value that
    // shows it; a cursor already in view moves nothing.
    left = std::clamp(left, x - view_columns() + 1, x);
    top = std::clamp(top, y - view_rows() + 1, y);
}

void page_view::clamp_to(const painter_page& page) {
    // A page narrower than the screen would give an upper limit below 1, so the limit is raised to
    // 1.
    left = std::clamp(left, 1, std::max(1, page.width() - view_columns() + 1));
    top = std::clamp(top, 1, std::max(1, page.height() - view_rows() + 1));
}

void draw_view(const painter_page& page, const page_view& view, const view_overlay& overlay) {
    const int columns = view_columns();
    const int rows = view_rows();
    // The offset of the first cell past the last row is the size in bytes: 4000 for 80 x 25.
    std::vector<std::uint8_t> screen(pc::cell_offset(1, rows + 1, columns));
    const pc::cell_row cells = pc::as_cells(screen.data(), screen.size() / pc::cell_bytes);
    const int shown_columns = std::clamp(page.width() - view.left + 1, 0, columns);
    for (int row = 1; row <= rows; ++row) {
        const auto out =
            cells.begin() + static_cast<std::ptrdiff_t>(pc::cell_index(1, row, columns));
        const int y = view.page_y(row);
        const int from_page = y <= page.height() ? shown_columns : 0;
        // Without this check a row past the page's end would be read outside its cells.
        if (from_page > 0) {
            std::copy_n(page.row(view.left, y), from_page, out);
        }
        std::fill(out + from_page, out + columns, past_the_edge);
    }
    if (overlay.block) {
        const block_rect& b = *overlay.block;
        for (int row = std::max(1, view.screen_row(b.top));
             row <= std::min(rows, view.screen_row(b.bottom)); ++row) {
            for (int col = std::max(1, view.screen_col(b.left));
                 col <= std::min(columns, view.screen_col(b.right)); ++col) {
                cells[pc::cell_index(col, row, columns)].attr ^= inverting;
            }
        }
    }
    if (overlay.indicator) {
        // Set after the block, so the indicator is not inverted with it.
        cells[pc::cell_index(1, rows, columns)] = {*overlay.indicator, overlay.indicator_attr};
    }
    far_copy(MK_FP(pc::colour_segment, 0), screen.data(), screen.size());
}

} // namespace b800
