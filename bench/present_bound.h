#pragma once
// The fewest bytes any output can bring a terminal from one page to the next with, worked out
// from the terminal's description alone and knowing nothing of how our encoder chooses.
//
// The changed cells of each row form runs, each of cells of one look: an output may draw the
// cells of one look in a row and come back for the others later, so a run of changed cells in
// several looks is not one visit. Each run is visited once and its cells are covered left to
// right, each by writing its glyph, by a repeat of the cell before it (rep, where the side may
// use it) or by an erase to the end of the row (el, where the rest of the row is blanks of one
// background and an erase takes the background); or the whole terminal is cleared first (clear)
// in the background of most blanks, or the page rows are scrolled first by up to three rows
// (ind, ri at the edge of a terminal of the page's rows; dl and il). Before a cell the pen
// changes to the cell's look by the shortest SGR of the parts that change: a reset first where
// an attribute goes off, each colour in its shortest form that gives the same colour (38;5;N,
// 30+N or 90+N for the same palette entry, 38;2;R;G;B). Between runs and to the cursor at the
// end, the cursor takes the cheapest of every motion the description has (cup; vpa, cud, cuu,
// cud1, cuu1, home with hpa, cuf, cub, cuf1, cub1, cr; writing the cells in between again,
// whatever the pen, or repeating the cell before them over them) or a restore of a saved cursor
// (sc and rc, charged together) to any place visited before, with the pen it had there. Up to
// four runs are tried in every order, with a save of the cursor after any of them and a restore
// before any; beyond, each run is entered the cheapest way from where another run ends, with
// the pen that ending leaves, or from a restore; only the first from the start, which can only
// be less. The pen before the present is the one the side's output left in force, the cursor
// where the page had it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "b800/pc/code_page.h"
#include "b800/pc/vga_colours.h"
#include "b800/term/colours_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/terminfo_internal.h"

namespace present_bound {

using namespace b800;
using term::cell_look;
using term::page_columns;

constexpr int infinite = std::numeric_limits<int>::max() / 4;
constexpr int most_runs_ordered = 4;

struct position {
    int row = 0;
    int col = 0; // page_columns: after the last column, before the wrap
};

// The terminal as the bound sees it: the description's strings and what a side may use.
class model {
  public:
    model(const term::terminal_description& t, bool repeats, int rows)
        : t_(t), repeats_(repeats), rows_(rows) {}

    int rows() const { return rows_; }

    cell_look look(std::uint8_t attr) const { return term::look_of(attr, false, t_.depth); }

    // What PC colour `pc` shows as: a palette entry below 16 as 1 << 24 | entry, else RGB.
    std::int64_t shown_colour(int pc) const {
        const int n = term::terminal_colour(pc, t_.depth);
        switch (t_.depth) {
        case term::colour_depth::direct:
            return n;
        case term::colour_depth::cube:
            return pc::fixed_colour_rgb(n);
        case term::colour_depth::sixteen:
        case term::colour_depth::eight:
            return (std::int64_t{1} << 24) | n;
        case term::colour_depth::none:
            break;
        }
        return -2;
    }

    int glyph(std::uint8_t ch) const {
        std::string s;
        pc::append_utf8(s, pc::glyph_of(ch));
        return static_cast<int>(s.size());
    }

    // The shortest SGR parameter that gives PC colour `pc` as the depth shows it, in the
    // foreground or the background.
    int colour_parameter(int pc, bool background) const {
        const int n = term::terminal_colour(pc, t_.depth);
        const std::string selector = background ? "48" : "38";
        int best = infinite;
        auto offer = [&best](const std::string& s) {
            best = std::min(best, static_cast<int>(s.size()));
        };
        switch (t_.depth) {
        case term::colour_depth::direct: {
            const auto rgb = static_cast<std::uint32_t>(n);
            offer(selector + ";2;" + std::to_string(rgb >> 16) + ";" +
                  std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF));
            const int entry = pc::nearest_fixed_colour(rgb);
            if (pc::fixed_colour_rgb(entry) == rgb) {
                offer(selector + ";5;" + std::to_string(entry));
            }
            break;
        }
        case term::colour_depth::cube:
            offer(selector + ";5;" + std::to_string(n));
            break;
        case term::colour_depth::sixteen:
        case term::colour_depth::eight:
            // 30 … 37 and 90 … 97; 40 … 47 and 100 … 107.
            offer(std::to_string(n < 8 ? (background ? 40 : 30) + n
                                       : (background ? 100 : 90) + n - 8));
            break;
        case term::colour_depth::none:
            break;
        }
        return best;
    }

    // The shortest pen change from `from` (nothing: any pen) to `to`.
    int pen_change(const std::optional<cell_look>& from, const cell_look& to) const {
        if (!from || *from == to) {
            return 0;
        }
        const bool cell_look::*switches[] = {&cell_look::bold, &cell_look::blink,
                                             &cell_look::underline, &cell_look::reverse,
                                             &cell_look::invisible};
        bool reset = false;
        for (const auto on : switches) {
            reset = reset || ((*from).*on && !(to.*on));
        }
        const cell_look& base = reset ? none_ : *from;
        int params = 0;
        int count = 0;
        auto add = [&](int size) {
            params += size;
            ++count;
        };
        if (reset) {
            add(0); // CSI m, or an empty first parameter
        }
        for (const auto on : switches) {
            if (to.*on && !(base.*on)) {
                add(1);
            }
        }
        if (to.fg >= 0 && to.fg != base.fg) {
            add(colour_parameter(to.fg, false));
        }
        if (to.bg >= 0 && to.bg != base.bg) {
            add(colour_parameter(to.bg, true));
        }
        return count == 0 ? 0 : 3 + params + count - 1;
    }

    int repeat(int n) const {
        return repeats_ && n <= page_columns && !t_.repeat[n].empty()
                   ? static_cast<int>(t_.repeat[n].size())
                   : infinite;
    }
    int erase() const {
        return t_.erase_in_background && !t_.clear_to_end_of_line.empty()
                   ? static_cast<int>(t_.clear_to_end_of_line.size())
                   : infinite;
    }
    // Scrolling the page rows by `by` (up where positive) and where the cursor is then: ind or
    // ri at the terminal's edge where the page is the whole terminal, else deleting and
    // inserting rows; the motions from `from` included.
    template <class Rewrite>
    std::pair<int, position> scrolling(int by, position from, const Rewrite& between) const {
        const int n = by > 0 ? by : -by;
        int best = infinite;
        position at = from;
        const std::string& edge = by > 0 ? t_.scroll_up[n] : t_.scroll_down[n];
        if (rows_ == term::page_rows && !edge.empty()) {
            const position to{by > 0 ? rows_ - 1 : 0, 0};
            best = motion(from, to, between) + size(edge);
            at = to;
        }
        if (!t_.delete_rows[n].empty() && !t_.insert_rows[n].empty()) {
            const position del{by > 0 ? 0 : term::page_rows - n, 0};
            const position ins{by > 0 ? term::page_rows - n : 0, 0};
            const int cost = motion(from, del, between) + size(t_.delete_rows[n]) +
                             motion(del, ins, between) + size(t_.insert_rows[n]);
            if (cost < best) {
                best = cost;
                at = ins;
            }
        }
        return {best, at};
    }

    int clear() const {
        return t_.erase_in_background && !t_.clear.empty() ? static_cast<int>(t_.clear.size())
                                                           : infinite;
    }
    int save_and_restore() const {
        return t_.cursor_save.empty() || t_.cursor_restore.empty() || !t_.saves_attributes
                   ? infinite
                   : static_cast<int>(t_.cursor_save.size() + t_.cursor_restore.size());
    }

    // The cheapest motion from `from` to `to`; `between` gives the bytes of writing the cells
    // of the destination row again from a column up to another.
    template <class Rewrite> int motion(position from, position to, const Rewrite& between) const {
        if (from.row == to.row && from.col == to.col) {
            return 0;
        }
        if (from.col == page_columns) {
            if (to.col == 0 && to.row == from.row + 1) {
                return 0; // the next glyph wraps there
            }
            from.col = page_columns - 1;
        }
        int best = size(t_.move_to[to.row][to.col]);
        const int down = to.row - from.row;
        int relative = 0;
        if (down > 0) {
            relative = std::min(size(t_.down[down]), times(t_.down1, down));
        } else if (down < 0) {
            relative = std::min(size(t_.up[-down]), times(t_.up1, -down));
        }
        const int v = std::min(relative, size(t_.row[to.row]));
        if (v < infinite) {
            best = std::min(best, v + horizontal(from.col, to.col, to.row, between));
            if (!t_.line_start.empty()) {
                best = std::min(best,
                                v + size(t_.line_start) + horizontal(0, to.col, to.row, between));
            }
        }
        if (!t_.home.empty()) {
            const int from_top = to.row == 0
                                     ? 0
                                     : std::min({size(t_.row[to.row]), size(t_.down[to.row]),
                                                 times(t_.down1, to.row)});
            best =
                std::min(best, size(t_.home) + from_top + horizontal(0, to.col, to.row, between));
        }
        return best;
    }

  private:
    static int size(const std::string& s) {
        return s.empty() ? infinite : static_cast<int>(s.size());
    }
    static int times(const std::string& s, int n) {
        return s.empty() ? infinite : static_cast<int>(s.size()) * n;
    }
    template <class Rewrite>
    int horizontal(int from, int to, int row, const Rewrite& between) const {
        if (from == to) {
            return 0;
        }
        int best = size(t_.column[to]);
        if (to > from) {
            best = std::min({best, size(t_.right[to - from]), times(t_.right1, to - from),
                             between(row, from, to)});
        } else {
            best = std::min({best, size(t_.left[from - to]), times(t_.left1, from - to)});
        }
        return best;
    }

    const term::terminal_description& t_;
    bool repeats_;
    int rows_;
    cell_look none_{};
};

// One run of changed cells: row `row`, columns `first` … `last`.
struct run {
    int row;
    int first;
    int last;
};

// A way a run can end: its cost, where the cursor is, the pen.
struct ending {
    int cost;
    position at;
    cell_look pen;
    bool erased_to_end = false; // the later runs of the row are erased with it
};

class search {
  public:
    search(const model& m, const term::display_page& before, const term::display_page& after,
           const std::optional<cell_look>& pen)
        : m_(m), after_(after), start_pen_(pen) {
        for (int row = 0; row < m.rows(); ++row) {
            term::row_scratch a{};
            term::row_scratch b{};
            const pc::const_cell_row old_cells = before.view().row(row, a);
            const pc::const_cell_row new_cells = after.view().row(row, b);
            std::copy(new_cells.begin(), new_cells.end(), rows_[row].begin());
            for (int col = 0; col < page_columns; ++col) {
                if (shows_alike(old_cells[col], new_cells[col])) {
                    continue;
                }
                if (!runs_.empty() && runs_.back().row == row && runs_.back().last == col - 1 &&
                    m_.look(new_cells[col].attr) == m_.look(new_cells[col - 1].attr)) {
                    runs_.back().last = col;
                } else {
                    runs_.push_back({row, col, col});
                }
            }
        }
        start_ = {before.cursor_row, before.cursor_col};
    }

    int least() {
        if (runs_.empty()) {
            return finish(start_, {}, {});
        }
        if (static_cast<int>(runs_.size()) <= most_runs_ordered) {
            best_ = infinite;
            std::vector<bool> done(runs_.size(), false);
            visit(start_, start_pen_, place{start_, start_pen_}, done, 0);
            return best_;
        }
        return relaxed();
    }

  private:
    struct place {
        position at;
        std::optional<cell_look> pen;
    };

    // Writing the cells from `from` up to `to` again; where they all show the cell before them,
    // a repeat of it may do (taken as the last written, which can only lower the bound).
    int rewrite(int row, int from, int to) const {
        int bytes = 0;
        bool repeats_before = from > 0;
        for (int col = from; col < to; ++col) {
            bytes += m_.glyph(rows_[row][col].ch);
            repeats_before = repeats_before && rows_[row][col] == rows_[row][from - 1];
        }
        return repeats_before ? std::min(bytes, m_.repeat(to - from + 1)) : bytes;
    }
    int motion(position from, position to) const {
        return m_.motion(from, to, [this](int row, int a, int b) { return rewrite(row, a, b); });
    }
    // The same cell, or blanks on the same background (an erased cell shows no foreground).
    bool shows_alike(pc::cell a, pc::cell b) const {
        return a == b || (erasable(a) && erasable(b) && m_.look(a.attr).bg == m_.look(b.attr).bg);
    }
    bool erasable(pc::cell c) const {
        const cell_look look = m_.look(c.attr);
        return (c.ch == 0x20 || c.ch == 0x00 || c.ch == 0xFF) && !look.underline && !look.reverse;
    }

    // The run's cells and all after it to the end of the row are blanks of one background.
    bool blank_to_end(const run& r) const {
        const auto& cells = rows_[r.row];
        for (int c = r.first; c < page_columns; ++c) {
            if (!erasable(cells[c]) ||
                m_.look(cells[c].attr).bg != m_.look(cells[r.first].attr).bg) {
                return false;
            }
        }
        return true;
    }

    // The ways to cover run `r` from pen `start`: left to right, the pen after a cell being
    // its look.
    std::vector<ending> cover(const run& r, const std::optional<cell_look>& start) const {
        const auto& cells = rows_[r.row];
        std::vector<int> dp(page_columns + 1, infinite);
        dp[r.first] = 0;
        std::vector<ending> ends;
        auto pen_at = [&](int col) {
            return col == r.first ? start : std::optional<cell_look>(m_.look(cells[col - 1].attr));
        };
        for (int col = r.first; col <= r.last; ++col) {
            if (dp[col] >= infinite) {
                continue;
            }
            const cell_look look = m_.look(cells[col].attr);
            const int change = m_.pen_change(pen_at(col), look);
            dp[col + 1] = std::min(dp[col + 1], dp[col] + change + m_.glyph(cells[col].ch));
            if (col > r.first) {
                for (int k = 1; col + k - 1 <= r.last && cells[col + k - 1] == cells[col - 1];
                     ++k) {
                    dp[col + k] = std::min(dp[col + k], dp[col] + m_.repeat(k + 1));
                }
            }
            bool blank_to_end = true;
            for (int c = col; c < page_columns && blank_to_end; ++c) {
                blank_to_end = erasable(cells[c]) && m_.look(cells[c].attr).bg == look.bg;
            }
            if (blank_to_end && m_.erase() < infinite) {
                // The erase takes the background alone: any pen with that background will do.
                const std::optional<cell_look> pen = pen_at(col);
                cell_look erasing = pen ? *pen : look;
                erasing.bg = look.bg;
                erasing.reverse = false;
                erasing.underline = false;
                ends.push_back({dp[col] + m_.pen_change(pen, erasing) + m_.erase(),
                                {r.row, col},
                                erasing,
                                true});
            }
        }
        ends.push_back({dp[r.last + 1], {r.row, r.last + 1}, m_.look(cells[r.last].attr)});
        return ends;
    }

    // cover, worked out once for each run and pen.
    const std::vector<ending>& covered(std::size_t j, const std::optional<cell_look>& pen) {
        if (cache_.size() < runs_.size()) {
            cache_.resize(runs_.size());
        }
        for (const auto& [p, ends] : cache_[j]) {
            if (p == pen) {
                return ends;
            }
        }
        cache_[j].emplace_back(pen, cover(runs_[j], pen));
        return cache_[j].back().second;
    }

    int finish(position at, const std::optional<place>& saved, int cost) const {
        if (!after_.cursor_visible) {
            return cost;
        }
        const position cursor{after_.cursor_row, after_.cursor_col};
        int best = motion(at, cursor);
        if (saved) {
            best = std::min(best, m_.save_and_restore() + motion(saved->at, cursor));
        }
        return cost + best;
    }

    // Every order of the runs, a save after any place and a restore before any run.
    void visit(position at, std::optional<cell_look> pen, std::optional<place> saved,
               std::vector<bool>& done, int cost) {
        if (cost >= best_) {
            return;
        }
        if (std::all_of(done.begin(), done.end(), [](bool d) { return d; })) {
            best_ = std::min(best_, finish(at, saved, cost));
            return;
        }
        for (std::size_t j = 0; j < runs_.size(); ++j) {
            if (done[j]) {
                continue;
            }
            const position entry{runs_[j].row, runs_[j].first};
            done[j] = true;
            auto go_on = [&](position from, const std::optional<cell_look>& with, int spent) {
                for (const ending& e : covered(j, with)) {
                    const int total = cost + spent + motion(from, entry) + e.cost;
                    std::vector<bool> now = done;
                    for (std::size_t k = j + 1;
                         e.erased_to_end && k < runs_.size() && runs_[k].row == runs_[j].row; ++k) {
                        now[k] = true;
                    }
                    visit(e.at, e.pen, saved, now, total);
                    // ... and with the cursor saved there.
                    visit(e.at, e.pen, place{e.at, e.pen}, now, total);
                }
            };
            go_on(at, pen, 0);
            if (saved && m_.save_and_restore() < infinite) {
                go_on(saved->at, saved->pen, m_.save_and_restore());
            }
            done[j] = false;
        }
    }

    // Each run entered the cheapest way another run's ending could lead into it: from where
    // that ending leaves the cursor, with the pen it leaves (an erase at a run's first cell
    // leaves a pen that depends on the pen it met: any pen it could be); or first, from the
    // start with the pen in force; or from a restore.
    int relaxed() const {
        std::vector<std::vector<ending>> ends;
        for (const run& r : runs_) {
            ends.push_back(cover(r, m_.look(rows_[r.row][r.last].attr)));
        }
        // Every pen a run can leave: one that only run j leaves is offered to j too, which
        // can only lower the bound.
        std::vector<cell_look> pens;
        for (const auto& run_ends : ends) {
            for (const ending& e : run_ends) {
                if (std::find(pens.begin(), pens.end(), e.pen) == pens.end()) {
                    pens.push_back(e.pen);
                }
            }
        }
        // The cheapest cover of each run from each pen.
        std::vector<std::vector<int>> with_pen(runs_.size(), std::vector<int>(pens.size()));
        for (std::size_t j = 0; j < runs_.size(); ++j) {
            for (std::size_t p = 0; p < pens.size(); ++p) {
                int least = infinite;
                for (const ending& e : cover(runs_[j], pens[p])) {
                    least = std::min(least, e.cost);
                }
                with_pen[j][p] = least;
            }
        }
        auto pen_index = [&pens](const cell_look& pen) {
            return static_cast<std::size_t>(std::find(pens.begin(), pens.end(), pen) -
                                            pens.begin());
        };
        int total = 0;
        int largest_saving = 0;
        for (std::size_t j = 0; j < runs_.size(); ++j) {
            const position entry{runs_[j].row, runs_[j].first};
            const int with_other_pen = *std::min_element(with_pen[j].begin(), with_pen[j].end());
            int with_start_pen = infinite;
            for (const ending& e : cover(runs_[j], start_pen_)) {
                with_start_pen = std::min(with_start_pen, e.cost);
            }
            int later = m_.save_and_restore() + motion(start_, entry) + with_start_pen;
            for (std::size_t i = 0; i < runs_.size(); ++i) {
                if (i == j) {
                    continue;
                }
                for (const ending& e : ends[i]) {
                    const bool pen_met = e.erased_to_end && e.at.col == runs_[i].first;
                    later = std::min(
                        later, motion(e.at, entry) +
                                   (pen_met ? with_other_pen : with_pen[j][pen_index(e.pen)]));
                }
            }
            const int first = motion(start_, entry) + with_start_pen;
            if (j > 0 && runs_[j - 1].row == runs_[j].row && blank_to_end(runs_[j])) {
                continue; // an erase from an earlier run of the row may take it
            }
            total += later;
            largest_saving = std::max(largest_saving, later - first);
        }
        int last = infinite;
        for (const auto& e : ends) {
            for (const ending& x : e) {
                last = std::min(last, finish(x.at, place{start_, start_pen_}, 0));
            }
        }
        return total - largest_saving + last;
    }

    const model& m_;
    const term::display_page& after_;
    std::array<std::array<pc::cell, page_columns>, term::page_rows + 1> rows_{};
    std::vector<run> runs_;
    position start_;
    std::optional<cell_look> start_pen_;
    int best_ = infinite;
    std::vector<std::vector<std::pair<std::optional<cell_look>, std::vector<ending>>>> cache_;
};

// The fewest bytes that bring a terminal showing `before`, with `pen` in force (nothing:
// unknown), to `after`: changing what differs, or clearing the terminal first in the background
// most of the page's blanks have and drawing the rest.
inline int least_bytes(const model& m, const term::display_page& before,
                       const term::display_page& after, const std::optional<cell_look>& pen) {
    int best = search(m, before, after, pen).least();
    // The page rows scrolled first, the rows that come in blank on the pen's background.
    for (int distance = 1; distance <= 3; ++distance) {
        for (const int by : {distance, -distance}) {
            term::display_page moved = before;
            const auto rewrite = [&](int row, int a, int b) {
                int bytes = 0;
                term::row_scratch scratch{};
                const pc::const_cell_row cells = before.view().row(row, scratch);
                for (int col = a; col < b; ++col) {
                    bytes += m.glyph(cells[col].ch);
                }
                return bytes;
            };
            const auto [cost, at] =
                m.scrolling(by, {before.cursor_row, before.cursor_col}, rewrite);
            if (cost >= best) {
                continue;
            }
            const std::size_t row_size = static_cast<std::size_t>(page_columns) * 2;
            for (int row = 0; row < term::page_rows; ++row) {
                const int source = row + by;
                auto* to = moved.cells.data() + static_cast<std::size_t>(row) * row_size;
                if (source >= 0 && source < term::page_rows) {
                    std::copy_n(before.cells.data() + static_cast<std::size_t>(source) * row_size,
                                row_size, to);
                } else {
                    for (std::size_t i = 0; i < row_size; i += 2) {
                        to[i] = ' ';
                        to[i + 1] =
                            static_cast<std::uint8_t>(pen && pen->bg >= 0 ? pen->bg << 4 : 0);
                    }
                }
            }
            moved.cursor_row = at.row;
            moved.cursor_col = at.col;
            best = std::min(best, cost + search(m, moved, after, pen).least());
        }
    }
    if (m.clear() >= infinite || m.clear() >= best) {
        return best;
    }
    std::array<int, 16> blanks{};
    term::row_scratch scratch{};
    for (int row = 0; row < m.rows(); ++row) {
        for (const pc::cell c : after.view().row(row, scratch)) {
            const cell_look look = m.look(c.attr);
            if ((c.ch == 0x20 || c.ch == 0x00 || c.ch == 0xFF) && look.bg >= 0) {
                ++blanks[look.bg];
            }
        }
    }
    const int bg =
        static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
    cell_look erasing = pen ? *pen : m.look(static_cast<std::uint8_t>(bg << 4));
    erasing.bg = bg;
    erasing.reverse = false;
    erasing.underline = false;
    term::display_page cleared = after;
    // A blank in the colours of the erase: PC background `bg` (as the depth shows it).
    std::uint8_t blank_attr = 0;
    for (int a = 0; a < 256; ++a) {
        if (m.look(static_cast<std::uint8_t>(a)).bg == bg) {
            blank_attr = static_cast<std::uint8_t>(a);
            break;
        }
    }
    for (std::size_t i = 0; i < cleared.cells.size(); i += 2) {
        cleared.cells[i] = ' ';
        cleared.cells[i + 1] = blank_attr;
    }
    if (cleared.status_row) {
        for (std::size_t i = 0; i < cleared.status_row->size(); i += 2) {
            (*cleared.status_row)[i] = ' ';
            (*cleared.status_row)[i + 1] = blank_attr;
        }
    }
    cleared.cursor_row = 0;
    cleared.cursor_col = 0;
    // Every cell the clear leaves wrong takes at least a byte.
    int wrong = 0;
    for (int row = 0; row < m.rows(); ++row) {
        term::row_scratch a{};
        const pc::const_cell_row want = after.view().row(row, scratch);
        const pc::const_cell_row have = cleared.view().row(row, a);
        for (int col = 0; col < page_columns; ++col) {
            const bool blank = want[col].ch == 0x20 || want[col].ch == 0x00 || want[col].ch == 0xFF;
            wrong += blank && m.look(want[col].attr).bg == m.look(have[col].attr).bg ? 0 : 1;
        }
    }
    if (m.clear() + wrong >= best) {
        return best;
    }
    best = std::min(best, m.pen_change(pen, erasing) + m.clear() +
                              search(m, cleared, after, erasing).least());
    return best;
}

} // namespace present_bound
