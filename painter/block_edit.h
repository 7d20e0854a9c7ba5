#pragma once
// Blocks of the page: a rectangle of cells, copied into a clipboard, cut, pasted at a cell
// (clipped at the page's edge), filled, recoloured and framed. A marked block is shown inverted
// by the view (painter/page_view.h), never on the page itself.
#include <cstdint>
#include <vector>

#include "painter/box_junctions.h"
#include "painter/half_blocks.h"

namespace b800 {

class painter_page;

struct block_rect {
    int left, top, right, bottom; // 1-based, inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool operator==(const block_rect&) const = default;
};

// The rectangle with corners (x1, y1) and (x2, y2), in either order, kept on the page.
block_rect block_between(const painter_page& page, int x1, int y1, int x2, int y2);

struct block_clipboard {
    int width = 0;
    int height = 0;
    std::vector<cell_value> cells; // row by row
    bool empty() const { return cells.empty(); }
};

block_clipboard copy_block(const painter_page& page, const block_rect& r);
// Copies the block, then leaves blanks in `attr` where it was.
block_clipboard cut_block(painter_page& page, const block_rect& r, std::uint8_t attr);
// Writes the clipboard with its top-left cell at (x, y); what falls off the page is dropped.
// Returns the rectangle written.
block_rect paste_block(painter_page& page, const block_clipboard& clip, int x, int y);
void fill_block(painter_page& page, const block_rect& r, std::uint8_t ch, std::uint8_t attr);
// New colours, the characters kept.
void recolour_block(painter_page& page, const block_rect& r, std::uint8_t attr);
// A frame of `style` on the block's edge cells, joining lines that are there already; a block
// one cell high or wide gets a line, a single cell nothing.
void frame_block(painter_page& page, const block_rect& r, line_style style, std::uint8_t attr);

} // namespace b800
