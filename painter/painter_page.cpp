/*
 * Edits reach the cells one by one through put, which journals the old value and adjusts the count
 * of differing cells, or all at once after begin_whole_change, which keeps the earlier page and is
 * followed by a full recount. While whole_before_ is set, touched_ stays empty, so one record is
 * in use at a time. take_changes turns that record into a step of history, and both it and apply
 * leave the journal empty.
 */
#include "painter/painter_page.h"

#include <algorithm>

namespace b800 {

namespace {
std::vector<cell_value> cells_of(int width, int height, cell_value fill) {
    return std::vector<cell_value>(static_cast<std::size_t>(width) * height, fill);
}
} // namespace

painter_page::painter_page(int width, int height, cell_value fill)
    : grid_{width, height, cells_of(width, height, fill)},
      baseline_(std::make_shared<const page_grid>(grid_)) {}

void painter_page::put(std::size_t i, cell_value v) {
    cell_value& c = grid_.cells[i];
    if (c == v) {
        return;
    }
    if (!whole_before_) {
        touched_.emplace_back(static_cast<std::uint32_t>(i), c);
        // A change of most of the page is kept as the whole page before it: a smaller record
        // than one entry for each cell.
        if (touched_.size() > grid_.cells.size() / 4 + 64) {
            // On a page of 2000 cells the limit is 564, so the 565th entry switches. The grid is
            // copied there, not moved, so the reference `c` stays valid.
            begin_whole_change();
        }
    }
    if (same_size_as_stored()) {
        const cell_value base = baseline_->cells[i];
        // The count moves only when the cell starts or stops matching the baseline; going from one
        // differing value to another adds 1 and takes 1 away.
        differing_ += (v != base ? 1 : 0);
        differing_ -= (c != base ? 1 : 0);
    }
    c = v;
}

void painter_page::begin_whole_change() {
    if (whole_before_) {
        return;
    }
    page_grid before = grid_;
    // Backwards, so that the oldest entry of a cell is written last: for a cell that went A, B, C
    // the entries A and B are undone to A.
    for (auto it = touched_.rbegin(); it != touched_.rend(); ++it) {
        before.cells[it->first] = it->second;
    }
    whole_before_ = std::move(before);
    touched_.clear();
}

void painter_page::fill(cell_value v) {
    begin_whole_change();
    std::fill(grid_.cells.begin(), grid_.cells.end(), v);
    count_differing();
}

void painter_page::replace(page_grid g) {
    // Must come before the grid is overwritten, or the earlier page could not be kept.
    begin_whole_change();
    grid_ = std::move(g);
    count_differing();
}

void painter_page::resize(int width, int height, cell_value fill) {
    page_grid g{width, height, cells_of(width, height, fill)};
    const int w = std::min(width, grid_.width);
    for (int y = 1; y <= std::min(height, grid_.height); ++y) {
        std::copy_n(row(1, y), w,
                    g.cells.begin() + static_cast<std::ptrdiff_t>(pc::cell_index(1, y, width)));
    }
    replace(std::move(g));
}

page_changes painter_page::take_changes() {
    page_changes c;
    if (whole_before_) {
        if (*whole_before_ != grid_) {
            c.whole = std::make_unique<const std::pair<page_grid, page_grid>>(
                std::move(*whole_before_), grid_);
        }
        whole_before_.reset();
        touched_.clear();
        return c;
    }
    // The first entry of a cell holds what it was before the step.
    std::stable_sort(touched_.begin(), touched_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        if (i > 0 && touched_[i].first == touched_[i - 1].first) {
            continue;
        }
        const auto [at, before] = touched_[i];
        // A cell that was changed and then set back leaves no entry.
        if (grid_.cells[at] != before) {
            c.cells.push_back({at, before, grid_.cells[at]});
        }
    }
    touched_.clear();
    return c;
}

void painter_page::apply(const page_changes& c, bool forward) {
    if (c.whole) {
        grid_ = forward ? c.whole->second : c.whole->first;
        count_differing();
    } else {
        for (const page_changes::cell_change& change : c.cells) {
            put(change.index, forward ? change.after : change.before);
        }
    }
    // Drops what put has just journalled, so an undo is not recorded as a new edit. Changes not
    // yet taken would be dropped too: call take_changes first.
    touched_.clear();
    whole_before_.reset();
}

void painter_page::mark_stored() {
    baseline_ = std::make_shared<const page_grid>(grid_);
    differing_ = 0;
    details_changed_ = false;
}

void painter_page::set_stored(std::shared_ptr<const page_grid> g) {
    baseline_ = std::move(g);
    count_differing();
}

void painter_page::count_differing() {
    differing_ = 0;
    if (!same_size_as_stored()) {
        return;
    }
    for (std::size_t i = 0; i < grid_.cells.size(); ++i) {
        differing_ += grid_.cells[i] != baseline_->cells[i] ? 1 : 0;
    }
}

} // namespace b800
