#include "b800/term/presenter_internal.h"

#include <curses.h>

#include <vector>

#include "b800/term/cp437_internal.h"

namespace b800::term {

namespace {
// DECSCUSR styles: blinking block and blinking underline, as the PC's cursor blinks.
constexpr int style_block = 1;
constexpr int style_underline = 3;

const char* terminfo_string(const char* cap) {
    char* s = tigetstr(cap);
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

std::vector<std::wstring> wrap_words(const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    std::wstring line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(L' ', pos);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        std::wstring word = text.substr(pos, end - pos);
        pos = end + 1;
        while (static_cast<int>(word.size()) > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : L" " + word;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::wstring widen(const std::string& s) {
    std::wstring w;
    for (unsigned char c : s) {
        w += static_cast<wchar_t>(c < 0x80 ? c : '?');
    }
    return w;
}
} // namespace

presenter::presenter(const curses_screen& screen, std::string name)
    : screen_(screen), depth_(screen.depth),
      pool_(screen.depth == colour_depth::none ? 0 : screen.pairs), name_(std::move(name)),
      cursor_style_(terminfo_string("Ss")) {}

void presenter::invalidate() {
    painted_ = false;
}

void presenter::release_all() {
    for (int& pair : pair_of_cell_) {
        pool_.release(pair);
        pair = 0;
    }
}

void presenter::present(const display_page& page) {
    if (LINES < page_rows || COLS < page_columns) {
        show_too_small();
        doupdate();
        return;
    }
    const bool repaint_all = !painted_ || page.mono != last_mono_ || page.blink != last_blink_;
    if (repaint_all) {
        release_all();
        erase();
        clearok(curscr, TRUE);
        too_small_lines_ = too_small_cols_ = -1;
    }
    // A terminal taller than the page shows the status row below it, or a blank row.
    static constexpr status_row_cells blank_row = [] {
        status_row_cells row{};
        for (std::size_t i = 0; i < row.size(); i += 2) {
            row[i] = 0x20;
        }
        return row;
    }();
    static_assert(status_row_columns == page_columns);
    const int rows = LINES > page_rows ? shown_rows : page_rows;
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* cells = row < page_rows   ? page.cells.data() + row * page_columns * 2
                                    : page.status_row ? page.status_row->data()
                                                      : blank_row.data();
        for (int col = 0; col < page_columns; ++col) {
            const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
            const std::uint8_t ch = cells[col * 2];
            const std::uint8_t attr = cells[col * 2 + 1];
            if (!repaint_all && last_[at] == ch && last_[at + 1] == attr) {
                continue;
            }
            draw_cell(col, row, ch, attr, page);
            last_[at] = ch;
            last_[at + 1] = attr;
        }
    }
    painted_ = true;
    last_mono_ = page.mono;
    last_blink_ = page.blink;
    place_cursor(page);
    wnoutrefresh(stdscr);
    doupdate();
    shape_cursor();
}

void presenter::draw_cell(int col, int row, std::uint8_t ch, std::uint8_t attr,
                          const display_page& page) {
    const cell_look look = look_of(attr, page.mono, depth_, page.blink);
    int& pair = pair_of_cell_[static_cast<std::size_t>(row) * page_columns + col];
    pool_.release(pair);
    pair = 0;
    if (depth_ != colour_depth::none) {
        const pair_pool::grant grant = pool_.acquire(look.fg, look.bg);
        if (grant.define) {
            init_extended_pair(grant.pair, look.fg, look.bg);
        }
        pair = grant.pair;
    }
    attr_t attrs = A_NORMAL;
    attrs |= look.bold ? A_BOLD : 0;
    attrs |= look.blink ? A_BLINK : 0;
    attrs |= look.underline ? A_UNDERLINE : 0;
    attrs |= look.reverse ? A_REVERSE : 0;
    attrs |= look.invisible ? A_INVIS : 0;
    const wchar_t glyph[2] = {static_cast<wchar_t>(glyph_of(ch)), L'\0'};
    cchar_t cell;
    setcchar(&cell, glyph, attrs, 0, &pair);
    mvadd_wch(row, col, &cell); // the bottom-right cell reports ERR, but is written
}

void presenter::place_cursor(const display_page& page) {
    const cursor_look wanted = !page.cursor_visible ? cursor_look::hidden
                               : page.cursor_block  ? cursor_look::block
                                                    : cursor_look::underline;
    move(page.cursor_row, page.cursor_col);
    if (wanted == cursor_) {
        return;
    }
    curs_set(wanted == cursor_look::hidden ? 0 : 1);
    cursor_ = wanted;
    shape_pending_ = wanted != cursor_look::hidden && cursor_style_ != nullptr;
}

// After doupdate, so that the style follows the visibility ncurses set (which may reset it).
void presenter::shape_cursor() {
    if (shape_pending_) {
        send_sequence(
            screen_,
            tiparm(cursor_style_, cursor_ == cursor_look::block ? style_block : style_underline));
        shape_pending_ = false;
    }
}

void presenter::show_too_small() {
    if (too_small_lines_ == LINES && too_small_cols_ == COLS) {
        return;
    }
    release_all();
    painted_ = false;
    too_small_lines_ = LINES;
    too_small_cols_ = COLS;
    const std::wstring text = widen(name_) +
                              L" needs a window of at least 80 \u00D7 25 characters; this one is " +
                              std::to_wstring(COLS) + L" \u00D7 " + std::to_wstring(LINES) +
                              L". Please make the window larger.";
    const std::vector<std::wstring> lines = wrap_words(text, COLS > 0 ? COLS : 1);
    erase();
    clearok(curscr, TRUE);
    const int first =
        LINES > static_cast<int>(lines.size()) ? (LINES - static_cast<int>(lines.size())) / 2 : 0;
    for (int i = 0; i < static_cast<int>(lines.size()) && first + i < LINES; ++i) {
        const int width = static_cast<int>(lines[i].size());
        mvaddnwstr(first + i, COLS > width ? (COLS - width) / 2 : 0, lines[i].c_str(), width);
    }
    curs_set(0);
    cursor_ = cursor_look::hidden;
    wnoutrefresh(stdscr);
}

} // namespace b800::term
