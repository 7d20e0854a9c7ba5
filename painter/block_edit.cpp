/*
 * Copies, fills, recolours and frames rectangles of a page by visiting their cells row by row.
 * block_between turns two corners into an ordered rectangle on the page; the other functions use
 * the rectangle they are given without clipping it again. Copy and paste depend on the same row
 * order, since the clipboard is a flat list of cells.
 */
#include "painter/block_edit.h"

#include <algorithm>

#include "painter/painter_page.h"

namespace b800 {

namespace {
template <typename F> void each_cell(const block_rect& r, F f) {
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            f(x, y);
        }
    }
}

void draw_line_cell(painter_page& page, int x, int y, char drawn, std::uint8_t attr) {
    const cell_value old = page.at(x, y);
    page.set(x, y, {joined(old.ch, static_cast<std::uint8_t>(drawn)), attr});
}

// The order must be that of frame_characters, because these values index the array from frame_of.
enum frame_entry { top_left, top_right, bottom_left, bottom_right, horizontal, vertical };
} // namespace

block_rect block_between(const painter_page& page, int x1, int y1, int x2, int y2) {
    const auto col = [&](int v) { return std::clamp(v, 1, page.width()); };
    const auto row = [&](int v) { return std::clamp(v, 1, page.height()); };
    return {col(std::min(x1, x2)), row(std::min(y1, y2)), col(std::max(x1, x2)),
            row(std::max(y1, y2))};
}

block_clipboard copy_block(const painter_page& page, const block_rect& r) {
    block_clipboard clip{r.width(), r.height(), {}};
    clip.cells.reserve(static_cast<std::size_t>(clip.width) * clip.height);
    each_cell(r, [&](int x, int y) { clip.cells.push_back(page.at(x, y)); });
    return clip;
}

block_clipboard cut_block(painter_page& page, const block_rect& r, std::uint8_t attr) {
    // The copy comes first, as the fill overwrites the cells it reads.
    block_clipboard clip = copy_block(page, r);
    fill_block(page, r, ' ', attr);
    return clip;
}

block_rect paste_block(painter_page& page, const block_clipboard& clip, int x, int y) {
    const block_rect written = block_between(page, x, y, x + clip.width - 1, y + clip.height - 1);
    each_cell(written, [&](int cx, int cy) {
        // The index counts from the unclipped corner, with the clipboard's own width as the
        // stride. A block 4 wide pasted at column 79 of an 80-column page writes 2 cells a row,
        // and its second row still starts at index 4.
        const int at = (cy - y) * clip.width + (cx - x);
        page.set(cx, cy, clip.cells[static_cast<std::size_t>(at)]);
    });
    return written;
}

void fill_block(painter_page& page, const block_rect& r, std::uint8_t ch, std::uint8_t attr) {
    each_cell(r, [&](int x, int y) { page.set(x, y, {ch, attr}); });
}

void recolour_block(painter_page& page, const block_rect& r, std::uint8_t attr) {
    each_cell(r, [&](int x, int y) { page.set(x, y, {page.at(x, y).ch, attr}); });
}

void frame_block(painter_page& page, const block_rect& r, line_style style, std::uint8_t attr) {
    const frame_characters f = frame_of(style);
    // A single cell would otherwise pass the height test below and get a horizontal line.
    if (r.width() == 1 && r.height() == 1) {
        return;
    }
    const auto line = [&](int x, int y, int entry) { draw_line_cell(page, x, y, f[entry], attr); };
    if (r.height() == 1) {
        each_cell(r, [&](int x, int y) { line(x, y, horizontal); });
        return;
    }
    if (r.width() == 1) {
        each_cell(r, [&](int x, int y) { line(x, y, vertical); });
        return;
    }
    // The edges leave out the corners: a ─ drawn there first would join with the ┌ that follows
    // and leave ┬.
    for (int x = r.left + 1; x < r.right; ++x) {
        line(x, r.top, horizontal);
        line(x, r.bottom, horizontal);
    }
    for (int y = r.top + 1; y < r.bottom; ++y) {
        line(r.left, y, vertical);
        line(r.right, y, vertical);
    }
    line(r.left, r.top, top_left);
    line(r.right, r.top, top_right);
    line(r.left, r.bottom, bottom_left);
    line(r.right, r.bottom, bottom_right);
}

} // namespace b800
