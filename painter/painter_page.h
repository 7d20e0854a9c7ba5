#pragma once
// The painter's page: a rectangle of cells of any size from 1 × 1 to what page_size_allowed()
// takes (the formats' largest picture), row 1 first, held apart from text memory (the screen shows
// a view of it, painter/page_view.h). Besides its cells it keeps two things that make a key on a
// large page cost no more than on a small one:
//  - the cells changed since the last take_changes(), with what they held before, for the
//    undo history;
//  - how many cells differ from the page as last loaded or saved (its baseline), so that the
//    modified mark is known without comparing the pages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "b800/pc/text_page.h"
#include "formats/picture.h"
#include "painter/half_blocks.h"

namespace b800 {

// The formats' largest picture: up to 65535 cells a side, 16M cells in all.
inline constexpr int max_page_columns = formats::largest_side;
inline constexpr int max_page_rows = formats::largest_side;
inline bool page_size_allowed(long width, long height) {
    return formats::size_allowed(width, height);
}
inline constexpr int new_page_columns = pc::page_columns; // a new page fills the screen
inline constexpr int new_page_rows = pc::page_rows;
inline constexpr cell_value blank_cell{' ', 0x07};

// The whole of a page: its size and cells.
struct page_grid {
    int width = new_page_columns;
    int height = new_page_rows;
    std::vector<cell_value> cells; // width × height, row by row
    bool operator==(const page_grid&) const = default;
};

// What changed between two take_changes(): the cells, or the whole page where its size changed.
struct page_changes {
    struct cell_change {
        std::uint32_t index;
        cell_value before;
        cell_value after;
    };
    std::vector<cell_change> cells;
    std::unique_ptr<const std::pair<page_grid, page_grid>> whole; // before, after
    bool empty() const { return cells.empty() && !whole; }
};

class painter_page {
  public:
    painter_page() : painter_page(new_page_columns, new_page_rows, blank_cell) {}
    painter_page(int width, int height, cell_value fill);

    int width() const { return grid_.width; }
    int height() const { return grid_.height; }
    // True when 1-based (x, y) is a cell of the page.
    bool contains(int x, int y) const {
        return x >= 1 && x <= grid_.width && y >= 1 && y <= grid_.height;
    }
    // Callers keep (x, y) on the page.
    cell_value at(int x, int y) const { return grid_.cells[index(x, y)]; }
    void set(int x, int y, cell_value v) { put(index(x, y), v); }
    // The cells of row y from column x on, for reading.
    const cell_value* row(int x, int y) const { return grid_.cells.data() + index(x, y); }
    const page_grid& grid() const { return grid_; }

    // Every cell `v`, the size kept.
    void fill(cell_value v);
    // The page becomes `g` (a load, a restore, undo of a size change).
    void replace(page_grid g);
    // New size; cells that stay keep their place, new ones are `fill`.
    void resize(int width, int height, cell_value fill);

    // The changes since the last call, and a fresh start.
    page_changes take_changes();
    // Puts the cells of `c` back as they were before (undo) or after (redo), past the journal.
    void apply(const page_changes& c, bool forward);

    // The page as it now stands becomes the one last loaded or saved.
    void mark_stored();
    // What a save writes besides the cells (the SAUCE text) was edited: the page counts as
    // modified until it is next loaded or saved.
    void mark_details_changed() { details_changed_ = true; }
    // True when the page, or what a save writes besides it, differs from the one last loaded
    // or saved.
    bool modified() const { return !same_size_as_stored() || differing_ > 0 || details_changed_; }
    // The page last loaded or saved.
    const std::shared_ptr<const page_grid>& stored() const { return baseline_; }
    // Makes `g` the page last loaded or saved (undo of a load puts the earlier one back).
    void set_stored(std::shared_ptr<const page_grid> g);

  private:
    std::size_t index(int x, int y) const { return pc::cell_index(x, y, grid_.width); }
    void put(std::size_t i, cell_value v);
    void count_differing();
    void begin_whole_change();
    bool same_size_as_stored() const {
        return baseline_->width == grid_.width && baseline_->height == grid_.height;
    }

    page_grid grid_;
    std::shared_ptr<const page_grid> baseline_;
    std::size_t differing_ = 0; // cells that differ from the baseline, when the sizes agree
    bool details_changed_ = false;
    // The journal: each cell's value before its first change, in the order of change.
    std::vector<std::pair<std::uint32_t, cell_value>> touched_;
    std::optional<page_grid> whole_before_; // the page before its size changed, if it did
};

} // namespace b800
