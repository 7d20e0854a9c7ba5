#include "painter/block_edit.h"

#include <algorithm>
#include <array>
#include <csignal>

#include "b800/pc/text_page.h"
#include "painter/page_cells.h"

namespace b800 {

namespace {
constexpr std::uint8_t inverting = 0x77; // the colours flipped, intensity and blink kept

template <typename F> void each_cell(const block_rect& r, F f) {
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            f(x, y);
        }
    }
}

void draw_line_cell(int x, int y, char drawn, std::uint8_t attr) {
    const cell_value old = page_cell(x, y);
    set_page_cell(x, y, {joined(old.ch, static_cast<std::uint8_t>(drawn)), attr});
}

enum frame_entry { top_left, top_right, bottom_left, bottom_right, horizontal, vertical };
} // namespace

block_rect block_between(int x1, int y1, int x2, int y2) {
    const auto col = [](int v) { return std::clamp(v, 1, pc::page_columns); };
    const auto row = [](int v) { return std::clamp(v, 1, pc::page_rows); };
    return {col(std::min(x1, x2)), row(std::min(y1, y2)), col(std::max(x1, x2)),
            row(std::max(y1, y2))};
}

block_clipboard copy_block(const block_rect& r) {
    block_clipboard clip{r.width(), r.height(), {}};
    clip.cells.reserve(static_cast<std::size_t>(clip.width) * clip.height);
    each_cell(r, [&](int x, int y) { clip.cells.push_back(page_cell(x, y)); });
    return clip;
}

block_clipboard cut_block(const block_rect& r, std::uint8_t attr) {
    block_clipboard clip = copy_block(r);
    fill_block(r, ' ', attr);
    return clip;
}

block_rect paste_block(const block_clipboard& clip, int x, int y) {
    const block_rect written = block_between(x, y, x + clip.width - 1, y + clip.height - 1);
    each_cell(written, [&](int cx, int cy) {
        const int at = (cy - y) * clip.width + (cx - x);
        set_page_cell(cx, cy, clip.cells[static_cast<std::size_t>(at)]);
    });
    return written;
}

void fill_block(const block_rect& r, std::uint8_t ch, std::uint8_t attr) {
    each_cell(r, [&](int x, int y) { set_page_cell(x, y, {ch, attr}); });
}

void recolour_block(const block_rect& r, std::uint8_t attr) {
    each_cell(r, [&](int x, int y) { set_page_cell(x, y, {page_cell(x, y).ch, attr}); });
}

void frame_block(const block_rect& r, line_style style, std::uint8_t attr) {
    const frame_characters f = frame_of(style);
    if (r.width() == 1 && r.height() == 1) {
        return;
    }
    if (r.height() == 1) {
        each_cell(r, [&](int x, int y) { draw_line_cell(x, y, f[horizontal], attr); });
        return;
    }
    if (r.width() == 1) {
        each_cell(r, [&](int x, int y) { draw_line_cell(x, y, f[vertical], attr); });
        return;
    }
    for (int x = r.left + 1; x < r.right; ++x) {
        draw_line_cell(x, r.top, f[horizontal], attr);
        draw_line_cell(x, r.bottom, f[horizontal], attr);
    }
    for (int y = r.top + 1; y < r.bottom; ++y) {
        draw_line_cell(r.left, y, f[vertical], attr);
        draw_line_cell(r.right, y, f[vertical], attr);
    }
    draw_line_cell(r.left, r.top, f[top_left], attr);
    draw_line_cell(r.right, r.top, f[top_right], attr);
    draw_line_cell(r.left, r.bottom, f[bottom_left], attr);
    draw_line_cell(r.right, r.bottom, f[bottom_right], attr);
}

namespace {
// The attributes under the inversion. `shown` is set once they are all saved and before the
// page is inverted, and cleared only after the page is back, so that a signal handler that
// lifts the inversion from a copy of the page finds the right colours at any moment.
struct highlight_state {
    block_rect rect{};
    std::array<std::uint8_t, pc::page_cells> saved{};
    volatile std::sig_atomic_t shown = 0;
};
highlight_state highlight;
} // namespace

void show_block_highlight(const block_rect& r) {
    hide_block_highlight();
    highlight.rect = r;
    std::size_t i = 0;
    each_cell(r, [&](int x, int y) { highlight.saved[i++] = page_cell(x, y).attr; });
    highlight.shown = 1;
    each_cell(r, [&](int x, int y) {
        const cell_value c = page_cell(x, y);
        set_page_cell(x, y, {c.ch, static_cast<std::uint8_t>(c.attr ^ inverting)});
    });
}

void hide_block_highlight() {
    if (highlight.shown == 0) {
        return;
    }
    std::size_t i = 0;
    each_cell(highlight.rect, [&](int x, int y) {
        set_page_cell(x, y, {page_cell(x, y).ch, highlight.saved[i++]});
    });
    highlight.shown = 0;
}

void lift_block_highlight(std::uint8_t* page) {
    if (highlight.shown == 0) {
        return;
    }
    const pc::cell_row cells = pc::as_cells(page, pc::page_cells);
    std::size_t i = 0;
    each_cell(highlight.rect,
              [&](int x, int y) { cells[pc::cell_index(x, y)].attr = highlight.saved[i++]; });
}

} // namespace b800
