// A change over many rows in a few attributes (a window moved over a backdrop) drawn in passes
// of one attribute each: the pen changes once a pass instead of at every edge between them in
// every row, for a motion to the next run of the pass. Tried in every order of a few
// attributes, or in one order of more, against drawing row by row; the shortest goes out.
#include <algorithm>
#include <array>
#include <utility>

#include "b800/term/cell_encoder_internal.h"

namespace b800::term {

namespace {
// Changes in more attributes than this are drawn row by row.
constexpr int most_attributes_in_passes = 8;
// Up to this many are drawn in every order; more in one order, each pass taking the attribute
// the pen reaches in the fewest bytes from the last.
constexpr int most_attributes_ordered = 4;
} // namespace

// The bytes that change the pen from `from` to the look of `attr`.
int cell_encoder::pen_change_size(const cell_look& from, std::uint8_t attr) {
    const pen_and_cursor state = saved();
    pen_ = from;
    pen_known_ = true;
    std::string change;
    write_pen(pen_change_to(looks_[looks_in_use_][attr]), change);
    restore(state);
    return static_cast<int>(change.size());
}

void cell_encoder::draw_rows_or_passes(const page_view& page, const row_order& rows,
                                       std::string& out) {
    std::array<std::uint8_t, most_attributes_in_passes> attrs{};
    int count = 0;
    bool passes_possible = true;
    row_scratch scratch; // filled only where the mode needs it
    for (int i = 0; i < rows.count && passes_possible; ++i) {
        const int row = rows.rows[i];
        const pc::const_cell_row cells = page.row(row, scratch);
        const pc::const_cell_row shown = shown_row(row);
        for (int col = 0; col < page_columns_ && passes_possible; ++col) {
            if (row_known_[row] && cells[col] == shown[col]) {
                continue;
            }
            // The bottom-right cell of a terminal that wraps there is drawn row by row, unless
            // an erase takes it.
            if (row == rows_ - 1 && col == last_column() && terminal_.auto_margins) {
                int first = 0;
                while (row_known_[row] && cells[first] == shown[first]) {
                    ++first;
                }
                passes_possible = erase_start(cells, shown, !row_known_[row], first, col) <= col;
            }
            const std::uint8_t attr = cells[col].attr;
            if (std::find(attrs.begin(), attrs.begin() + count, attr) == attrs.begin() + count) {
                passes_possible = passes_possible && count < most_attributes_in_passes;
                if (passes_possible) {
                    attrs[count++] = attr;
                }
            }
        }
    }
    if (!passes_possible || count < 2) {
        draw_rows(page, rows, out);
        place_cursor(page, out);
        return;
    }
    const terminal_copy start = copy();
    std::string best;
    draw_rows(page, rows, best);
    place_cursor(page, best);
    terminal_copy chosen = copy();
    const bool every_order = count <= most_attributes_ordered;
    if (every_order) {
        // The first order; next_permutation goes through the rest.
        for (int i = 1; i < count; ++i) {
            for (int j = i; j > 0 && attrs[j] < attrs[j - 1]; --j) {
                std::swap(attrs[j], attrs[j - 1]);
            }
        }
    } else {
        cell_look pen = pen_known_ ? pen_ : cell_look{};
        for (int i = 0; i < count; ++i) {
            int cheapest = i;
            for (int j = i + 1; j < count; ++j) {
                if (pen_change_size(pen, attrs[j]) < pen_change_size(pen, attrs[cheapest])) {
                    cheapest = j;
                }
            }
            std::swap(attrs[i], attrs[cheapest]);
            pen = looks_[looks_in_use_][attrs[i]];
        }
    }
    std::string trial;
    do {
        restore(start);
        trial.clear();
        draw_passes(page, rows, std::span(attrs).first(static_cast<std::size_t>(count)), trial);
        place_cursor(page, trial);
        if (trial.size() < best.size()) {
            best.swap(trial);
            chosen = copy();
        }
    } while (every_order && std::next_permutation(attrs.begin(), attrs.begin() + count));
    restore(chosen);
    out += best;
}

// Each pass draws the changed cells of its attribute in every row, left to right, and erases
// the ends of the rows that end in blanks of it where that is shorter.
void cell_encoder::draw_passes(const page_view& page, const row_order& rows,
                               std::span<const std::uint8_t> order, std::string& out) {
    std::array<int, max_shown_rows> erase_from{};
    row_scratch scratch; // filled only where the mode needs it
    for (int i = 0; i < rows.count; ++i) {
        const int row = rows.rows[i];
        const pc::const_cell_row cells = page.row(row, scratch);
        const pc::const_cell_row shown = shown_row(row);
        const bool all = !row_known_[row];
        int first = 0;
        int last = last_column();
        while (!all && cells[first] == shown[first]) {
            ++first;
        }
        while (!all && cells[last] == shown[last]) {
            --last;
        }
        erase_from[static_cast<std::size_t>(i)] = erase_start(cells, shown, all, first, last);
    }
    for (const std::uint8_t attr : order) {
        for (int i = 0; i < rows.count; ++i) {
            const int row = rows.rows[i];
            const pc::const_cell_row cells = page.row(row, scratch);
            const pc::cell_row shown = shown_row(row);
            const bool all = !row_known_[row];
            const int end = erase_from[static_cast<std::size_t>(i)];
            for (int col = 0; col < end; ++col) {
                if ((!all && cells[col] == shown[col]) || cells[col].attr != attr) {
                    continue;
                }
                const int run = repeated(cells, col, end);
                draw_cell(row, col, cells, out);
                if (run > 1) {
                    out += terminal_.repeat[run];
                    cursor_col_ += run - 1;
                }
                std::copy_n(cells.begin() + col, run, shown.begin() + col);
                col += run - 1;
            }
            if (end < page_columns_ && cells[last_column()].attr == attr) {
                move(row, end, cells, false, out);
                use_background(attr, out);
                out += terminal_.clear_to_end_of_line;
                std::copy(cells.begin() + end, cells.end(), shown.begin() + end);
            }
        }
    }
    for (int i = 0; i < rows.count; ++i) {
        row_known_[rows.rows[i]] = true;
    }
}

} // namespace b800::term
