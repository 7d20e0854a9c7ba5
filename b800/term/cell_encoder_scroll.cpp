// Rows of the page that moved by whole rows: found by comparing each new row with the row the
// terminal shows a few rows below or above it (equal, or but for a few cells), and moved by the
// terminal's own scrolling. A scroll of the whole terminal goes out as ind or ri at its edge; a
// part of it (the page above the status row) as deleting rows at one end of the part and
// inserting as many at the other, which leaves the rows beyond the part where they were.
#include <algorithm>
#include <cstring>

#include "b800/term/cell_encoder_internal.h"

namespace b800::term {

namespace {
// The farthest a scroll is looked for, in rows either way.
constexpr int farthest_scroll = 3;
// Fewer moved rows than this are drawn as they are.
constexpr int fewest_rows_scrolled = 2;
// A row that shows what the terminal shows in another row but for this many cells (a marker
// drawn over its end) moved from there all the same: the cells are drawn after the scroll.
constexpr int most_cells_apart = 4;

bool nearly_equal(pc::const_cell_row cells, pc::const_cell_row shown) {
    if (std::memcmp(cells.data(), shown.data(), cells.size_bytes()) == 0) {
        return true;
    }
    int apart = 0;
    for (std::size_t col = 0; col < cells.size(); ++col) {
        if (cells[col] != shown[col] && ++apart > most_cells_apart) {
            return false;
        }
    }
    return true;
}
} // namespace

// The longest run of page rows that each show what the terminal shows `by` rows below (up) or
// above them (but for a few cells), counting the rows that would otherwise be drawn; none with
// fewer than fewest_rows_scrolled.
std::optional<cell_encoder::scroll_plan> cell_encoder::find_scroll(const page_view& page) const {
    std::optional<scroll_plan> best;
    int best_gain = fewest_rows_scrolled - 1;
    row_scratch scratch; // filled only where the mode needs it
    for (int distance = 1; distance <= farthest_scroll; ++distance) {
        for (const int by : {distance, -distance}) {
            int first = -1;
            int gain = 0;
            for (int row = 0; row <= page_rows_; ++row) {
                const int source = row + by;
                bool moved = false;
                bool changed = false;
                if (row < page_rows_ && source >= 0 && source < page_rows_ && row_known_[source]) {
                    const pc::const_cell_row cells = page.row(row, scratch);
                    moved = nearly_equal(cells, shown_row(source));
                    changed = !row_known_[row] || std::memcmp(cells.data(), shown_row(row).data(),
                                                              cells.size_bytes()) != 0;
                }
                if (moved) {
                    first = first < 0 ? row : first;
                    gain += changed ? 1 : 0;
                    continue;
                }
                if (first >= 0 && gain > best_gain) {
                    best_gain = gain;
                    const int last = row - 1;
                    best = by > 0 ? scroll_plan{first, last + by, by}
                                  : scroll_plan{first + by, last, by};
                }
                first = -1;
                gain = 0;
            }
        }
    }
    return best;
}

bool cell_encoder::scroll_rows(const scroll_plan& plan, std::string& out) {
    const int n = plan.by > 0 ? plan.by : -plan.by;
    const bool whole = plan.top == 0 && plan.bottom == rows_ - 1;
    const std::string& edge = plan.by > 0 ? terminal_.scroll_up[n] : terminal_.scroll_down[n];
    const bool by_rows = !terminal_.delete_rows[n].empty() && !terminal_.insert_rows[n].empty();
    if (!(whole && !edge.empty()) && !by_rows) {
        return false;
    }
    if (whole && !edge.empty()) {
        const int row = plan.by > 0 ? plan.bottom : plan.top;
        move(row, 0, shown_row(row), false, out);
        out += edge;
    } else {
        // Up: the top rows deleted, the rows below move up; as many inserted above the rows
        // beyond the part, which move back down. Down: the same the other way round.
        const int delete_at = plan.by > 0 ? plan.top : plan.bottom - n + 1;
        const int insert_at = plan.by > 0 ? plan.bottom - n + 1 : plan.top;
        move(delete_at, 0, shown_row(delete_at), false, out);
        out += terminal_.delete_rows[n];
        move(insert_at, 0, shown_row(insert_at), false, out);
        out += terminal_.insert_rows[n];
    }
    // What moved is known where it went. The rows that come in are blanks in the pen's
    // background where the terminal erases in it, else unknown and drawn whole.
    const auto row_cells = static_cast<std::size_t>(page_columns_);
    const pc::cell blank{0x20, static_cast<std::uint8_t>(pen_attr_ < 0 ? 0 : pen_attr_)};
    const bool blank_known =
        terminal_.erase_in_background && pen_known_ && pen_attr_ >= 0 && erasable(blank);
    auto came_in = [&](int row) {
        row_known_[row] = blank_known;
        if (blank_known) {
            std::fill_n(shown_row(row).begin(), row_cells, blank);
        }
    };
    if (plan.by > 0) {
        for (int row = plan.top; row <= plan.bottom - n; ++row) {
            std::memcpy(shown_row(row).data(), shown_row(row + n).data(),
                        row_cells * sizeof(pc::cell));
            row_known_[row] = row_known_[row + n];
        }
        for (int row = plan.bottom - n + 1; row <= plan.bottom; ++row) {
            came_in(row);
        }
    } else {
        for (int row = plan.bottom; row >= plan.top + n; --row) {
            std::memcpy(shown_row(row).data(), shown_row(row - n).data(),
                        row_cells * sizeof(pc::cell));
            row_known_[row] = row_known_[row - n];
        }
        for (int row = plan.top; row < plan.top + n; ++row) {
            came_in(row);
        }
    }
    return true;
}

} // namespace b800::term
