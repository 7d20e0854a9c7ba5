#include "b800/term/cell_encoder_internal.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <tuple>

#include "b800/pc/code_page.h"
#include "b800/term/terminal_version_internal.h"

namespace b800::term {

namespace {
// DECSCUSR styles: blinking block and blinking underline, as the PC's cursor blinks.
constexpr int style_block = 1;
constexpr int style_underline = 3;
constexpr int unreachable = 1 << 20;
// Up to this many changed rows are drawn in every order to find the cheapest.
constexpr int most_rows_ordered = 4;

bool is_parameter(char c) {
    return (c >= '0' && c <= '9') || c == ';' || c == ':';
}

// The parameters of `s` when it is one plain SGR sequence (CSI parameters m).
std::optional<std::string> sgr_parameters(const std::string& s) {
    if (s.size() < 3 || s.compare(0, 2, "\033[") != 0 || s.back() != 'm') {
        return std::nullopt;
    }
    std::string params = s.substr(2, s.size() - 3);
    if (!std::all_of(params.begin(), params.end(), is_parameter)) {
        return std::nullopt;
    }
    return params.empty() ? "0" : params;
}

// The SGR parameters of the attribute reset. Descriptions put a character-set reset (ESC ( B,
// SI) beside it; the page never changes the character set, so inside the page those bytes are
// left out. The whole reset goes out at the start and at the end.
std::optional<std::string> reset_parameters(const std::string& reset) {
    std::string rest = reset;
    for (const char* charset_reset : {"\033(B", "\017"}) {
        const std::size_t at = rest.find(charset_reset);
        if (at != std::string::npos) {
            rest.erase(at, std::strlen(charset_reset));
        }
    }
    return sgr_parameters(rest);
}

bool is_blank(std::uint8_t ch) {
    return ch == 0x20 || ch == 0x00 || ch == 0xFF;
}

// Whether cell `col` of `cells` must be drawn over `shown`: always with `all`, else when it
// differs.
bool differs(pc::const_cell_row cells, pc::const_cell_row shown, bool all, int col) {
    return all || cells[col] != shown[col];
}

// A move: `times` copies of `text`, or none at all (no text, costing nothing).
struct step {
    const std::string* text = nullptr;
    int times = 0;
    int cost() const { return text == nullptr ? 0 : static_cast<int>(text->size()) * times; }
};

// The cheapest of a repeated single move, the counted move and addressing the destination; an
// empty string is missing, and with all three missing there is no way.
std::optional<step> cheapest(const std::string& one, int times, const std::string& counted,
                             const std::string& address) {
    std::optional<step> best;
    auto offer = [&](const std::string& text, int n) {
        if (!text.empty() && (!best || static_cast<int>(text.size()) * n < best->cost())) {
            best = step{&text, n};
        }
    };
    offer(one, times);
    offer(counted, 1);
    offer(address, 1);
    return best;
}

void append(const step& s, std::string& out) {
    for (int i = 0; i < s.times; ++i) {
        out += *s.text;
    }
}

// The cheapest vertical move from row `from` to `row`: none when they are the same, else a
// counted or repeated move or addressing the row; no way when the terminal has none of them.
std::optional<step> vertical_step(const terminal_description& t, int from, int row) {
    const int down = row - from;
    if (down == 0) {
        return step{};
    }
    return down > 0 ? cheapest(t.down1, down, t.down[down], t.row[row])
                    : cheapest(t.up1, -down, t.up[-down], t.row[row]);
}

// The cheapest horizontal move from column `from` to `col`, the same way.
std::optional<step> horizontal_step(const terminal_description& t, int from, int col) {
    const int right = col - from;
    if (right == 0) {
        return step{};
    }
    return right > 0 ? cheapest(t.right1, right, t.right[right], t.column[col])
                     : cheapest(t.left1, -right, t.left[-right], t.column[col]);
}
} // namespace

cell_encoder::cell_encoder(const terminal_description& terminal, const std::string& codeset)
    : terminal_(terminal), foreground_(terminal.foreground), background_(terminal.background),
      glyphs_(glyphs_in(codeset, terminal)) {
    make_looks(same_colours);
    uses_line_drawing_ =
        std::any_of(glyphs_.begin(), glyphs_.end(), [](const glyph& g) { return g.line_drawing; });
    read_sgr_parameters();
    if (terminal.sync_from_terminfo) {
        synchronize_with(terminal.sync_begin, terminal.sync_end);
    }
}

void cell_encoder::make_looks(const colour_map& shown_as) {
    for (int attr = 0; attr < 256; ++attr) {
        const auto a = static_cast<std::uint8_t>(attr);
        looks_[0][attr] = look_of(a, false, terminal_.depth, true, shown_as);
        looks_[1][attr] = look_of(a, true, terminal_.depth);
        looks_[2][attr] = look_of(a, false, terminal_.depth, false, shown_as);
    }
}

// The SGR parameters of the attribute strings; combined_ when all of them are plain SGR
// sequences.
void cell_encoder::read_sgr_parameters() {
    const terminal_description& terminal = terminal_;
    combined_ = true;
    auto params_of = [this](const std::string& s, std::string& params) {
        if (s.empty()) {
            return;
        }
        if (const auto p = sgr_parameters(s)) {
            params = *p;
        } else {
            combined_ = false;
        }
    };
    if (const auto p = reset_parameters(terminal.reset)) {
        reset_params_ = *p;
    } else {
        combined_ = false;
    }
    params_of(terminal.bold, bold_params_);
    params_of(terminal.blink, blink_params_);
    params_of(terminal.underline, underline_params_);
    params_of(terminal.reverse, reverse_params_);
    params_of(terminal.invisible, invisible_params_);
    for (int c = 0; c < 16; ++c) {
        params_of(foreground_[c], foreground_params_[c]);
        params_of(background_[c], background_params_[c]);
    }
}

void cell_encoder::invalidate() {
    painted_ = false;
    lines_known_ = false;
    pen_known_ = false;
    pen_attr_ = -1;
    cursor_known_ = false;
    wrap_pending_ = false;
    cursor_ = cursor_look::unknown;
}

void cell_encoder::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    invalidate();
}

void cell_encoder::synchronize_with(std::string begin, std::string end) {
    sync_begin_ = std::move(begin);
    sync_end_ = std::move(end);
}

void cell_encoder::version_reported(std::string_view text) {
    repeating_ = repeats_utf8_characters(text);
}

void cell_encoder::encode(const page_view& page, std::string& out) {
    const std::size_t start = out.size();
    if (page.colours != colours_) {
        follow_colours(page.colours);
    }
    if (page.mono != mono_ || page.blink != blink_) {
        mono_ = page.mono;
        blink_ = page.blink;
        looks_in_use_ = mono_ ? 1 : (blink_ ? 0 : 2);
        painted_ = false;
    }
    if (page.width() != page_columns_ || page.shown_rows() != page_rows_) {
        page_columns_ = page.width();
        page_rows_ = page.shown_rows();
        painted_ = false;
    }
    const bool repainting = !painted_;
    if (repainting) {
        repaint(page, out);
    }
    // Drawn as it is, after scrolling the rows that moved, and after clearing the terminal:
    // the shortest goes out.
    const std::optional<scroll_plan> plan = repainting ? std::nullopt : find_scroll(page);
    const bool clearing = !repainting && can_clear() && changed_rows(page) > most_rows_ordered;
    const std::optional<terminal_copy> before =
        plan || clearing ? std::optional<terminal_copy>(copy()) : std::nullopt;
    std::string drawn;
    int rows_drawn_now = draw_changes(page, drawn);
    // Another way from `before`: kept where it is shorter, else the state put back.
    auto try_other = [&](auto&& start) {
        const terminal_copy best = copy();
        restore(*before);
        std::string other;
        if (!start(other)) {
            restore(best);
            return;
        }
        const int rows = draw_changes(page, other);
        if (other.size() < drawn.size()) {
            drawn.swap(other);
            rows_drawn_now = rows;
        } else {
            restore(best);
        }
    };
    if (plan) {
        try_other([&](std::string& s) { return scroll_rows(*plan, s); });
    }
    if (clearing) {
        try_other([&](std::string& s) {
            clear(page, s);
            return true;
        });
    }
    out += drawn;
    // A repaint or a change over several rows shows at once where the terminal can.
    if (!sync_begin_.empty() && (repainting || rows_drawn_now > 1)) {
        out.insert(start, sync_begin_);
        out += sync_end_;
    }
}

int cell_encoder::changed_rows(const page_view& page) const {
    int count = 0;
    row_scratch scratch; // filled only where the mode needs it
    for (int row = 0; row < rows_drawn(); ++row) {
        const pc::const_cell_row cells = page.row(row, scratch);
        count += !row_known_[row] ||
                         std::memcmp(cells.data(), shown_row(row).data(), cells.size_bytes()) != 0
                     ? 1
                     : 0;
    }
    return count;
}

int cell_encoder::draw_changes(const page_view& page, std::string& out) {
    row_order order;     // top to bottom
    row_scratch scratch; // filled only where the mode needs it
    for (int row = 0; row < rows_drawn(); ++row) {
        const pc::const_cell_row cells = page.row(row, scratch);
        if (!row_known_[row] ||
            std::memcmp(cells.data(), shown_row(row).data(), cells.size_bytes()) != 0) {
            order.rows[order.count++] = row;
        }
    }
    if (order.count > most_rows_ordered) {
        draw_rows_or_passes(page, order, out);
        return order.count;
    }
    if (order.count > 0) {
        order = cheapest_order(page, order);
    }
    draw_rows(page, order, out);
    place_cursor(page, out);
    return order.count;
}

cell_encoder::terminal_copy cell_encoder::copy() const {
    return {saved(), shown_, row_known_};
}

void cell_encoder::restore(const terminal_copy& copy) {
    restore(copy.state);
    shown_ = copy.shown;
    row_known_ = copy.known;
}

cell_encoder::pen_and_cursor cell_encoder::saved() const {
    return {pen_known_,  pen_,          pen_attr_, cursor_known_, cursor_row_,
            cursor_col_, wrap_pending_, cursor_,   lines_known_,  lines_on_};
}

void cell_encoder::restore(const pen_and_cursor& state) {
    pen_known_ = state.pen_known;
    pen_ = state.pen;
    pen_attr_ = state.pen_attr;
    cursor_known_ = state.cursor_known;
    cursor_row_ = state.cursor_row;
    cursor_col_ = state.cursor_col;
    wrap_pending_ = state.wrap_pending;
    cursor_ = state.cursor;
    lines_known_ = state.lines_known;
    lines_on_ = state.lines_on;
}

// A save and restore of the cursor brings back the position and the pen as they are now.
bool cell_encoder::can_make_excursion() const {
    return terminal_.saves_attributes && cursor_known_ && !wrap_pending_ && pen_known_;
}

// Draws every order of the changed rows (each also with its last row as an excursion) and the
// cursor after them into a scratch string, and gives the one that took the fewest bytes; the
// first of equals, so top to bottom without an excursion where nothing is gained.
cell_encoder::row_order cell_encoder::cheapest_order(const page_view& page,
                                                     const row_order& top_down) {
    const pen_and_cursor start = saved();
    std::array<std::array<pc::cell, pc::max_columns>, most_rows_ordered> rows{};
    std::array<bool, most_rows_ordered> known{};
    // Callers order at most most_rows_ordered rows; the rows are at most pc::max_columns wide.
    const int count = std::min(top_down.count, most_rows_ordered);
    const auto across = std::min(static_cast<std::size_t>(page_columns_), rows[0].size());
    for (int i = 0; i < count; ++i) {
        std::copy_n(shown_row(top_down.rows[i]).begin(), across, rows[i].begin());
        known[i] = row_known_[top_down.rows[i]];
    }
    auto put_back = [&] {
        restore(start);
        for (int i = 0; i < count; ++i) {
            std::copy_n(rows[i].begin(), across, shown_row(top_down.rows[i]).begin());
            row_known_[top_down.rows[i]] = known[i];
        }
    };
    row_order best = top_down;
    std::size_t best_cost = std::string::npos;
    row_order order = top_down;
    std::string trial;
    do {
        for (const bool excursion : {false, true}) {
            if (excursion && !terminal_.saves_attributes) {
                continue;
            }
            order.excursion = excursion;
            trial.clear();
            draw_rows(page, order, trial);
            place_cursor(page, trial);
            put_back();
            if (trial.size() < best_cost) {
                best_cost = trial.size();
                best = order;
            }
        }
    } while (std::next_permutation(order.rows.begin(), order.rows.begin() + order.count));
    return best;
}

// Draws the rows in `order`; the last as an excursion where asked and the cursor and pen are
// known then (else as the others).
void cell_encoder::draw_rows(const page_view& page, const row_order& order, std::string& out) {
    row_scratch scratch; // filled only where the mode needs it
    for (int i = 0; i < order.count; ++i) {
        const int row = order.rows[i];
        const bool excursion = order.excursion && i == order.count - 1 && can_make_excursion();
        const pen_and_cursor before = saved();
        if (excursion) {
            out += terminal_.cursor_save;
        }
        draw_row(row, page.row(row, scratch), !row_known_[row], out);
        row_known_[row] = true;
        if (excursion) {
            out += terminal_.cursor_restore;
            const bool lines_changed =
                lines_known_ != before.lines_known || lines_on_ != before.lines_on;
            restore(before);
            lines_known_ = lines_known_ && !lines_changed;
        }
    }
}

bool cell_encoder::erasable(pc::cell c) const {
    const cell_look& look = looks_[looks_in_use_][c.attr];
    return is_blank(c.ch) && !look.underline && !look.reverse;
}

// Starts afresh: the attributes reset, and the terminal cleared where it can be.
void cell_encoder::repaint(const page_view& page, std::string& out) {
    out += terminal_.reset;
    lines_known_ = false;
    pen_known_ = true;
    pen_ = cell_look{};
    pen_attr_ = -1;
    painted_ = true;
    wrap_pending_ = false;
    row_known_.fill(false);
    if (terminal_.clear.empty()) {
        cursor_known_ = false;
        return;
    }
    clear(page, out);
}

bool cell_encoder::can_clear() const {
    return !terminal_.clear.empty() && terminal_.erase_in_background && pen_known_;
}

// Clears the terminal in the background most of the page's blanks have, where an erase takes
// the background colour; those blanks need no drawing then.
void cell_encoder::clear(const page_view& page, std::string& out) {
    row_known_.fill(false);
    int fill = -1;
    if (terminal_.erase_in_background) {
        std::array<int, 256> blanks{};
        row_scratch scratch{};
        for (int row = 0; row < rows_drawn(); ++row) {
            for (const pc::cell c : page.row(row, scratch)) {
                if (erasable(c)) {
                    ++blanks[c.attr];
                }
            }
        }
        const auto most = std::max_element(blanks.begin(), blanks.end());
        if (*most > 0) {
            fill = static_cast<int>(most - blanks.begin());
        }
    }
    if (fill >= 0) {
        use_background(static_cast<std::uint8_t>(fill), out);
        shown_.fill(pc::cell{0x20, static_cast<std::uint8_t>(fill)});
        row_known_.fill(true);
    }
    out += terminal_.clear;
    cursor_known_ = true;
    wrap_pending_ = false;
    cursor_row_ = 0;
    cursor_col_ = 0;
}

// Where a run of blanks in one colour at the end of the row is erased, because that is shorter
// than writing its changed cells (those from `first` to `last`); the page's width when it is
// not.
int cell_encoder::erase_start(pc::const_cell_row cells, pc::const_cell_row shown, bool all,
                              int first, int last) const {
    const std::uint8_t fill = cells[last_column()].attr;
    if (!terminal_.erase_in_background || terminal_.clear_to_end_of_line.empty() ||
        !erasable(cells[last_column()])) {
        return page_columns_;
    }
    int run = last_column();
    while (run > 0 && cells[run - 1].attr == fill && erasable(cells[run - 1])) {
        --run;
    }
    // The erase starts at the run's first changed cell; a run with none needs no erase.
    int from = std::max(run, first);
    while (from <= last && !differs(cells, shown, all, from)) {
        ++from;
    }
    int to_write = 0;
    for (int col = from; col <= last; ++col) {
        to_write += differs(cells, shown, all, col) ? 1 : 0;
    }
    return to_write > static_cast<int>(terminal_.clear_to_end_of_line.size()) + 1 ? from
                                                                                  : page_columns_;
}

// Draws the cells of `row` that differ from what the terminal shows (all of them with `all`),
// left to right, erasing the end of the row where that is shorter.
void cell_encoder::draw_row(int row, pc::const_cell_row cells, bool all, std::string& out) {
    const pc::cell_row shown = shown_row(row);
    auto changed = [&](int col) { return differs(cells, shown, all, col); };
    int first = 0;
    int last = last_column();
    if (!all) {
        while (!changed(first)) {
            ++first;
        }
        while (!changed(last)) {
            --last;
        }
    }
    const int erase_from = erase_start(cells, shown, all, first, last);
    const pc::cell kept = shown[last_column()];
    bool last_cell_skipped = false;
    for (int col = first; col <= last && col < erase_from; ++col) {
        if (!changed(col)) {
            continue;
        }
        if (const int run = repeated(cells, col, std::min(last + 1, erase_from)); run > 1) {
            draw_cell(row, col, cells, out);
            out += terminal_.repeat[run];
            cursor_col_ += run - 1;
            col += run - 1;
            continue;
        }
        if (row == rows_ - 1 && col == last_column() && columns_ == page_columns_ &&
            terminal_.auto_margins && !terminal_.wrap_pending) {
            draw_last_cell(row, cells, out);
            last_cell_skipped = terminal_.margins_off.empty() && terminal_.insert1.empty();
        } else {
            draw_cell(row, col, cells, out);
        }
    }
    if (erase_from < page_columns_) {
        move(row, erase_from, cells, false, out);
        use_background(cells[last_column()].attr, out);
        out += terminal_.clear_to_end_of_line;
    }
    std::copy(cells.begin(), cells.end(), shown.begin());
    if (last_cell_skipped) {
        shown[last_column()] = kept;
    }
}

// How many cells from `col` (before `end`) show the cell at `col` again, when the terminal
// repeats and repeating it is shorter than writing them; else 1. A repeat stops short of the last
// two columns: the last one's wrap is handled apart, and some terminals take a repeat that ends
// next to it as reaching the margin, so that the next character would wrap.
int cell_encoder::repeated(pc::const_cell_row cells, int col, int end) const {
    if (!repeating_) {
        return 1;
    }
    end = std::min(end, last_column() - 1);
    int run = 1;
    while (col + run < end && cells[col + run] == cells[col]) {
        ++run;
    }
    const int glyph_size = glyphs_[cells[col].ch].size;
    if (run < 2 || terminal_.repeat[run].empty() ||
        static_cast<int>(terminal_.repeat[run].size()) >= (run - 1) * glyph_size) {
        return 1;
    }
    return run;
}

void cell_encoder::draw_cell(int row, int col, pc::const_cell_row cells, std::string& out) {
    move(row, col, cells, true, out);
    use_attribute(cells[col].attr, out);
    put_glyph(row, col, cells[col].ch, out);
}

// The bottom-right cell of a terminal that wraps, and scrolls, as soon as its last column is
// written: with the margins switched off for it, or written one cell to the left and pushed
// into place by inserting the cell before it. A terminal that can do neither keeps it blank.
void cell_encoder::draw_last_cell(int row, pc::const_cell_row cells, std::string& out) {
    const std::uint8_t ch = cells[last_column()].ch;
    const std::uint8_t attr = cells[last_column()].attr;
    if (!terminal_.margins_off.empty()) {
        move(row, last_column(), cells, true, out);
        use_attribute(attr, out);
        out += terminal_.margins_off;
        append_glyph(ch, out);
        out += terminal_.margins_on;
        cursor_known_ = false;
        return;
    }
    if (terminal_.insert1.empty() || terminal_.left1.empty()) {
        return;
    }
    const int before = last_column() - 1;
    move(row, before, cells, true, out);
    use_attribute(attr, out);
    append_glyph(ch, out);
    out += terminal_.left1;
    use_attribute(cells[before].attr, out);
    out += terminal_.insert1;
    put_glyph(row, before, cells[before].ch, out);
}

void cell_encoder::append_glyph(std::uint8_t ch, std::string& out) {
    const glyph& g = glyphs_[ch];
    // Switched only where some glyph needs the line-drawing set: never in UTF-8.
    if (lines_known_ ? lines_on_ != g.line_drawing : (g.line_drawing || uses_line_drawing_)) {
        out += g.line_drawing ? terminal_.line_drawing_on : terminal_.line_drawing_off;
        lines_on_ = g.line_drawing;
        lines_known_ = true;
    }
    out.append(g.bytes.data(), static_cast<std::size_t>(g.size));
}

void cell_encoder::put_glyph(int row, int col, std::uint8_t ch, std::string& out) {
    append_glyph(ch, out);
    wrap_pending_ = false;
    cursor_row_ = row;
    if (col + 1 < columns_) {
        cursor_col_ = col + 1;
    } else if (!terminal_.auto_margins) {
        cursor_known_ = false;
    } else {
        // Some terminals wrap at once, others (xenl) with the next character: either way the
        // next character lands at the start of the next row, and any move is made absolute.
        wrap_pending_ = true;
        cursor_col_ = col;
    }
}

// The cost of reaching column `to` from `from` by writing the cells between again, when they
// are all in the attribute in force; `unreachable` when not, or when it reaches `limit`.
int cell_encoder::rewrite_cost(pc::const_cell_row cells, int from, int to, int limit) const {
    if (pen_attr_ < 0) {
        return unreachable;
    }
    int cost = 0;
    for (int col = from; col < to; ++col) {
        const glyph& g = glyphs_[cells[col].ch];
        if (cells[col].attr != pen_attr_ || (g.line_drawing && !(lines_known_ && lines_on_)) ||
            (!g.line_drawing && lines_known_ && lines_on_)) {
            return unreachable;
        }
        cost += g.size;
        if (cost >= limit) {
            return unreachable;
        }
    }
    return cost;
}

// Addressing the cell, or a vertical step, a carriage return before the horizontal part, and
// a horizontal step or the cells in between written again.
struct cell_encoder::motion {
    int cost = unreachable;
    bool address = false;
    step vertical;
    step prefix; // carriage return
    step horizontal;
    int rewrite_from = -1; // the first cell written again, or -1
};

// Moves the cursor to (`row`, `col`) the shortest way the terminal allows. With `glyph_next`,
// a cell written right after the last column goes to the next row by itself.
void cell_encoder::move(int row, int col, pc::const_cell_row cells, bool glyph_next,
                        std::string& out) {
    if (cursor_known_ && wrap_pending_) {
        if (glyph_next && col == 0 && row == cursor_row_ + 1) {
            wrap_pending_ = false;
            cursor_row_ = row;
            cursor_col_ = 0;
            return;
        }
    } else if (cursor_known_ && cursor_row_ == row && cursor_col_ == col) {
        return;
    }
    const motion way = plan_move(row, col, cells);
    if (way.cost >= unreachable) {
        return; // no way there: the terminal was refused before it came to this
    }
    write_move(way, row, col, cells, out);
    cursor_known_ = true;
    wrap_pending_ = false;
    cursor_row_ = row;
    cursor_col_ = col;
}

// The cheapest way from the cursor to (`row`, `col`): addressing it, or from a known cursor a
// vertical and a horizontal move (counted or repeated, carriage return, column and row
// addressing), or writing again the cells of `cells` (that row's) in between.
cell_encoder::motion cell_encoder::plan_move(int row, int col, pc::const_cell_row cells) const {
    motion best;
    const std::string& address = terminal_.move_to[row][col];
    if (!address.empty()) {
        best.cost = static_cast<int>(address.size());
        best.address = true;
    }
    if (!cursor_known_ || wrap_pending_) {
        return best;
    }
    const std::optional<step> v = vertical_step(terminal_, cursor_row_, row);
    if (!v) {
        return best;
    }
    // Horizontal ways from column `from`, after the step `before` (none, or a carriage return).
    auto consider = [&](const step& before, int from) {
        const int base = v->cost() + before.cost();
        if (base >= best.cost) {
            return;
        }
        if (const std::optional<step> h = horizontal_step(terminal_, from, col);
            h && base + h->cost() < best.cost) {
            best = {base + h->cost(), false, *v, before, *h, -1};
        }
        if (col > from) {
            const int rewrite = rewrite_cost(cells, from, col, best.cost - base);
            if (base + rewrite < best.cost) {
                best = {base + rewrite, false, *v, before, {}, from};
            }
        }
    };
    consider({}, cursor_col_);
    if (!terminal_.line_start.empty() && cursor_col_ != 0) {
        consider({&terminal_.line_start, 1}, 0);
    }
    return best;
}

void cell_encoder::write_move(const motion& way, int row, int col, pc::const_cell_row cells,
                              std::string& out) const {
    if (way.address) {
        out += terminal_.move_to[row][col];
        return;
    }
    append(way.vertical, out);
    append(way.prefix, out);
    append(way.horizontal, out);
    for (int c = way.rewrite_from; way.rewrite_from >= 0 && c < col; ++c) {
        out.append(glyphs_[cells[c].ch].bytes.data(),
                   static_cast<std::size_t>(glyphs_[cells[c].ch].size));
    }
}

void cell_encoder::use_attribute(std::uint8_t attr, std::string& out) {
    if (attr == pen_attr_) {
        return;
    }
    append_pen(looks_[looks_in_use_][attr], out);
    pen_attr_ = attr;
}

// An erase shows the background alone: the pen takes the background of `attr` and keeps its
// other parts where it can (underline and reverse go, as erased cells show neither).
void cell_encoder::use_background(std::uint8_t attr, std::string& out) {
    const cell_look& look = looks_[looks_in_use_][attr];
    if (attr == pen_attr_ || !pen_known_ || look.bg < 0 || pen_.fg < 0) {
        use_attribute(attr, out);
        return;
    }
    cell_look to = pen_;
    to.bg = look.bg;
    to.underline = false;
    to.reverse = false;
    append_pen(to, out);
    pen_attr_ = to == look ? attr : -1;
}

void cell_encoder::append_pen(const cell_look& to, std::string& out) {
    if (pen_known_ && to == pen_) {
        return;
    }
    const pen_change change = pen_change_to(to);
    // A reset may take the character set back to the normal one.
    if (change.count > 0 && change.parts[0].full == &terminal_.reset) {
        lines_known_ = false;
    }
    write_pen(change, out);
    pen_ = to;
    pen_known_ = true;
}

// Only what differs from the attributes in force: a colour alone, both colours, or (when an
// attribute must go off) the reset and what the cell needs.
cell_encoder::pen_change cell_encoder::pen_change_to(const cell_look& to) const {
    const std::array<std::tuple<bool cell_look::*, const std::string*, const std::string*>, 5>
        switches = {{
            {&cell_look::bold, &terminal_.bold, &bold_params_},
            {&cell_look::blink, &terminal_.blink, &blink_params_},
            {&cell_look::underline, &terminal_.underline, &underline_params_},
            {&cell_look::reverse, &terminal_.reverse, &reverse_params_},
            {&cell_look::invisible, &terminal_.invisible, &invisible_params_},
        }};
    const bool reset = !pen_known_ || std::any_of(switches.begin(), switches.end(), [&](auto s) {
        return pen_.*std::get<0>(s) && !(to.*std::get<0>(s));
    });
    static const cell_look reset_look{};
    const cell_look& from = reset ? reset_look : pen_;
    pen_change change;
    auto add = [&change](const std::string& full, const std::string& params) {
        if (!full.empty()) {
            change.parts[change.count++] = {&full, &params};
        }
    };
    if (reset) {
        add(terminal_.reset, reset_params_);
    }
    for (const auto& [on, full, params] : switches) {
        if (to.*on && !(from.*on)) {
            add(*full, *params);
        }
    }
    if (to.fg >= 0 && to.fg != from.fg) {
        add(foreground_[to.fg], foreground_params_[to.fg]);
    }
    if (to.bg >= 0 && to.bg != from.bg) {
        add(background_[to.bg], background_params_[to.bg]);
    }
    return change;
}

// In one SGR where the description's strings allow, else each string as it is.
void cell_encoder::write_pen(const pen_change& change, std::string& out) const {
    const auto parts = std::span(change.parts).first(change.count);
    if (!combined_) {
        for (const pen_part& part : parts) {
            out += *part.full;
        }
        return;
    }
    if (parts.empty()) {
        return;
    }
    out += "\033[";
    for (const pen_part& part : parts) {
        if (&part != parts.data()) {
            out += ';';
        }
        out += *part.params;
    }
    out += 'm';
}

void cell_encoder::place_cursor(const page_view& page, std::string& out) {
    const cursor_look wanted = !page.cursor_visible ? cursor_look::hidden
                               : page.cursor_block  ? cursor_look::block
                                                    : cursor_look::underline;
    if (wanted == cursor_look::hidden) {
        if (cursor_ != cursor_look::hidden) {
            out += terminal_.cursor_hidden;
            cursor_ = wanted;
        }
        return;
    }
    row_scratch scratch; // filled only where the mode needs it
    move(page.cursor_row, page.cursor_col, page.row(page.cursor_row, scratch), false, out);
    if (cursor_ == wanted) {
        return;
    }
    // The normal cursor may come with its own style, so the style follows it.
    if (cursor_ == cursor_look::hidden || cursor_ == cursor_look::unknown) {
        out += terminal_.cursor_shown;
    }
    out += terminal_.cursor_style[wanted == cursor_look::block ? style_block : style_underline];
    cursor_ = wanted;
}

} // namespace b800::term
