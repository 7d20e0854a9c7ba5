// What a present costs: the bytes that reach the terminal and the CPU, for our presenter (as a
// session starts; with repeats, once the terminal has said it is xterm; without erasing in the
// background colour, as under GNU screen), bare ncurses and termbox; and ours against the
// fewest bytes any output could send for the same change (present_bound.h: worked out from the
// description alone, with every motion, erase, repeat and colour form the side may use).
// Our presenter also runs on three terminals: TERM=xterm (8 colours), xterm-256color, and
// xterm-256color with COLORTERM=truecolor; and with the status row below the page on 30 rows.
//
// Matched on every side: the same pages and the same changes, 80 × 25 cells, TERM
// xterm-256color, the same colours (the 256-colour palette entries our presenter picks for the
// PC colours, set up as colour pairs for ncurses and as 256-colour output for termbox), the
// same UTF-8 glyphs, raw mode, and the same sink: a pseudo-terminal whose other side is read
// empty after every present (outside the timed part). Every side has drawn the first page
// before the timing starts; only what a present writes afterwards is counted.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <fcntl.h>
#include <pty.h>
#include <termbox.h>
#include <termios.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "b800/pc/code_page.h"
#include "b800/pc/vga_colours.h"
#include "b800/term/colours_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/presenter_internal.h"
#include "b800/term/terminfo_internal.h"
#include "present_bound.h"

namespace {

using namespace b800;
using term::display_page;
using term::page_columns;
using term::page_rows;

// A pseudo-terminal of 80 × `rows` in raw mode: the side under test writes to `slave`; a thread
// reads the master as fast as bytes come, so that no write waits, and counts them.
class pty_sink {
  public:
    explicit pty_sink(int rows = page_rows) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = page_columns;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
            throw std::runtime_error("openpty");
        }
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
        fcntl(master_, F_SETFL, O_NONBLOCK);
        reader_ = std::thread([this] { read_until_stopped(); });
    }
    ~pty_sink() {
        stop_ = true;
        reader_.join();
        close(master_);
        close(slave_);
    }
    int slave() const { return slave_; }
    // The bytes written since the last call; every write that has returned is counted.
    std::string drain() {
        const std::lock_guard<std::mutex> hold(lock_);
        read_available();
        std::string bytes;
        bytes.swap(bytes_);
        return bytes;
    }

  private:
    void read_available() {
        char buffer[65536];
        ssize_t n;
        while ((n = read(master_, buffer, sizeof buffer)) > 0) {
            bytes_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    void read_until_stopped() {
        while (!stop_) {
            pollfd readable{master_, POLLIN, 0};
            if (poll(&readable, 1, 10) > 0) {
                const std::lock_guard<std::mutex> hold(lock_);
                read_available();
            }
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::mutex lock_;
    std::string bytes_;
    std::atomic<bool> stop_ = false;
    std::thread reader_;
};

// The terminals our presenter is measured on.
enum class terminal_kind { xterm_256color, xterm, truecolor };

const term::terminal_description& described(terminal_kind kind) {
    static const term::terminal_description xterm_256color =
        term::describe_terminal({"xterm-256color"}, term::palette_choice::exact);
    static const term::terminal_description xterm8 =
        term::describe_terminal({"xterm"}, term::palette_choice::exact);
    static const term::terminal_description truecolor =
        term::describe_terminal({"xterm-256color", "truecolor"}, term::palette_choice::exact);
    switch (kind) {
    case terminal_kind::xterm:
        return xterm8;
    case terminal_kind::truecolor:
        return truecolor;
    case terminal_kind::xterm_256color:
        break;
    }
    return xterm_256color;
}

const term::terminal_description& xterm() {
    return described(terminal_kind::xterm_256color);
}

// The palette entry of each PC colour, worked out once.
int fixed_colour(int pc) {
    static const std::array<int, 16> entries = [] {
        std::array<int, 16> e{};
        for (int c = 0; c < 16; ++c) {
            e[c] = term::terminal_colour(c, term::colour_depth::cube);
        }
        return e;
    }();
    return entries[pc];
}

// The attributes a terminal has in force after the bytes it was sent: SGR, and the save and
// restore of the cursor (ESC 7, ESC 8), which take the attributes with them. Colours are kept
// as what they show: a palette entry below 16, else its RGB value.
class pen_tracker {
  public:
    void feed(const std::string& bytes) {
        for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
            if (bytes[at] != '\033') {
                continue;
            }
            if (bytes[at + 1] == '7') {
                saved_ = now_;
            } else if (bytes[at + 1] == '8') {
                now_ = saved_;
            } else if (bytes[at + 1] == '[') {
                std::size_t end = at + 2;
                while (end < bytes.size() &&
                       ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
                    ++end;
                }
                if (end < bytes.size() && bytes[end] == 'm') {
                    apply(bytes.substr(at + 2, end - at - 2));
                }
            }
        }
    }
    // The pen as a look of `m`'s colours.
    term::cell_look look(const present_bound::model& m) const {
        term::cell_look l;
        l.fg = pc_colour(m, now_.fg);
        l.bg = pc_colour(m, now_.bg);
        l.bold = now_.bold;
        l.blink = now_.blink;
        l.underline = now_.underline;
        l.reverse = now_.reverse;
        l.invisible = now_.invisible;
        return l;
    }

  private:
    static constexpr std::int64_t default_colour = -1;
    struct pen {
        std::int64_t fg = default_colour;
        std::int64_t bg = default_colour;
        bool bold = false, blink = false, underline = false, reverse = false, invisible = false;
    };
    static std::int64_t entry(int n) {
        return n < 16 ? (std::int64_t{1} << 24) | n : pc::fixed_colour_rgb(n);
    }
    static int pc_colour(const present_bound::model& m, std::int64_t shown) {
        for (int c = 0; c < 16; ++c) {
            if (m.shown_colour(c) == shown) {
                return c;
            }
        }
        return -1;
    }
    void apply(const std::string& params) {
        std::vector<int> p;
        std::size_t from = 0;
        for (;;) {
            const std::size_t semi = params.find(';', from);
            const std::string part = params.substr(from, semi - from);
            p.push_back(part.empty() ? 0 : std::stoi(part));
            if (semi == std::string::npos) {
                break;
            }
            from = semi + 1;
        }
        for (std::size_t i = 0; i < p.size(); ++i) {
            const int n = p[i];
            if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (n == 38 ? now_.fg : now_.bg) = entry(p[i + 2]);
                i += 2;
            } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                (n == 38 ? now_.fg : now_.bg) = p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4];
                i += 4;
            } else if (n == 0) {
                now_ = pen{};
            } else if (n == 1 || n == 22) {
                now_.bold = n == 1;
            } else if (n == 4 || n == 24) {
                now_.underline = n == 4;
            } else if (n == 5 || n == 25) {
                now_.blink = n == 5;
            } else if (n == 7 || n == 27) {
                now_.reverse = n == 7;
            } else if (n == 8 || n == 28) {
                now_.invisible = n == 8;
            } else if (n >= 30 && n <= 37) {
                now_.fg = entry(n - 30);
            } else if (n >= 40 && n <= 47) {
                now_.bg = entry(n - 40);
            } else if (n >= 90 && n <= 97) {
                now_.fg = entry(n - 90 + 8);
            } else if (n >= 100 && n <= 107) {
                now_.bg = entry(n - 100 + 8);
            } else if (n == 39) {
                now_.fg = default_colour;
            } else if (n == 49) {
                now_.bg = default_colour;
            }
        }
    }

    pen now_;
    pen saved_;
};

// --- the sides -------------------------------------------------------------------------------

struct side {
    virtual ~side() = default;
    virtual void present(const display_page& page) = 0;
    // What the side may send, for the bound: the terminal and whether it repeats.
    virtual const term::terminal_description& terminal() const { return xterm(); }
    virtual bool repeats() const { return true; }
};

// Our presenter as a session starts: no repeats until the terminal has said it is one that
// repeats any character, erases in the background colour as xterm-256color has it.
class ours : public side {
  public:
    ours(int fd, int rows, terminal_kind kind = terminal_kind::xterm_256color)
        : ours(fd, rows, described(kind)) {}
    void present(const display_page& page) override { presenter_.present(page.view()); }
    const term::terminal_description& terminal() const override { return terminal_; }
    bool repeats() const override { return false; }

  protected:
    ours(int fd, int rows, const term::terminal_description& terminal)
        : terminal_(terminal), presenter_(terminal, fd, "bench") {
        presenter_.resize(rows, page_columns);
    }
    const term::terminal_description& terminal_;
    term::presenter presenter_;
};

class ours_xterm : public ours {
  public:
    ours_xterm(int fd, int rows) : ours(fd, rows, terminal_kind::xterm) {}
};

class ours_truecolor : public ours {
  public:
    ours_truecolor(int fd, int rows) : ours(fd, rows, terminal_kind::truecolor) {}
};

// ... once the terminal has answered the version query as xterm: runs of a cell as repeats.
class ours_repeating : public ours {
  public:
    ours_repeating(int fd, int rows) : ours(fd, rows) {
        presenter_.encoder().version_reported("XTerm(390)");
    }
    bool repeats() const override { return true; }
};

// ... where an erase is not known to take the background colour (as under GNU screen): blanks
// written out.
class ours_without_erase : public ours {
  public:
    ours_without_erase(int fd, int rows) : ours(fd, rows, without_erase()) {}

  private:
    static const term::terminal_description& without_erase() {
        static const term::terminal_description d = [] {
            term::terminal_description t = xterm();
            t.erase_in_background = false;
            return t;
        }();
        return d;
    }
};

// ncurses as a program would use it for this page: one colour pair per combination, a wide
// character per cell, a refresh per present.
class bare_ncurses : public side {
  public:
    bare_ncurses(int fd, int /*rows*/)
        : out_(fdopen(dup(fd), "w")), in_(std::fopen("/dev/null", "r")) {
        screen_ = newterm("xterm-256color", out_, in_);
        set_term(screen_);
        raw();
        noecho();
        nonl();
        start_color();
        for (int bg = 0; bg < 8; ++bg) {
            for (int fg = 0; fg < 16; ++fg) {
                init_extended_pair(1 + bg * 16 + fg, fixed_colour(fg), fixed_colour(bg));
            }
        }
    }
    ~bare_ncurses() override {
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    void present(const display_page& page) override {
        for (int row = 0; row < page_rows; ++row) {
            for (int col = 0; col < page_columns; ++col) {
                const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
                const std::uint8_t attr = page.cells[at + 1];
                const wchar_t glyph[2] = {static_cast<wchar_t>(pc::glyph_of(page.cells[at])),
                                          L'\0'};
                int pair = 1 + ((attr >> 4) & 7) * 16 + (attr & 15);
                cchar_t cell;
                setcchar(&cell, glyph, A_NORMAL, 0, &pair);
                mvadd_wch(row, col, &cell);
            }
        }
        move(page.cursor_row, page.cursor_col);
        refresh();
    }

  private:
    std::FILE* out_;
    std::FILE* in_;
    SCREEN* screen_ = nullptr;
};

class termbox : public side {
  public:
    termbox(int fd, int /*rows*/) {
        if (tb_init_fd(dup(fd)) < 0) {
            throw std::runtime_error("termbox cannot start");
        }
        tb_select_output_mode(TB_OUTPUT_256);
    }
    ~termbox() override { tb_shutdown(); }
    void present(const display_page& page) override {
        for (int row = 0; row < page_rows; ++row) {
            for (int col = 0; col < page_columns; ++col) {
                const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
                const std::uint8_t attr = page.cells[at + 1];
                tb_change_cell(col, row, pc::glyph_of(page.cells[at]),
                               static_cast<std::uint16_t>(fixed_colour(attr & 15)),
                               static_cast<std::uint16_t>(fixed_colour((attr >> 4) & 7)));
            }
        }
        tb_set_cursor(page.cursor_col, page.cursor_row);
        tb_present();
    }
};

// --- the pages and their changes ---------------------------------------------------------------

// A page of mixed colours: runs of 1 … 8 cells in one attribute (16 foregrounds on 8
// backgrounds), letters, digits and box-drawing characters.
display_page mixed_page(unsigned seed) {
    display_page page;
    unsigned state = seed * 2654435761u + 1;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    std::uint8_t attr = 0x07;
    int run = 0;
    static const std::uint8_t chars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        " \xB3\xC4\xDA\xBF\xC0\xD9\xB0\xB1\xDB";
    for (std::size_t i = 0; i < page.cells.size(); i += 2) {
        if (run-- <= 0) {
            attr = static_cast<std::uint8_t>(next() & 0x7F);
            run = static_cast<int>(next() % 8);
        }
        page.cells[i] = chars[next() % (sizeof chars - 1)];
        page.cells[i + 1] = attr;
    }
    page.cursor_col = 10;
    page.cursor_row = 5;
    return page;
}

// Each case turns the page into the next one, step by step.
using change = std::function<void(display_page&, unsigned step)>;

// Nothing changes.
void unchanged(display_page&, unsigned) {}

// Typing along row 12 in the colours the row already has: the cell under the cursor changes
// and the cursor steps right.
void typed(display_page& page, unsigned step) {
    const int col = static_cast<int>(step % (page_columns - 1));
    const std::size_t at = (12 * page_columns + col) * 2;
    page.cells[at] = page.cells[at] == 'x' ? 'y' : 'x';
    page.cursor_row = 12;
    page.cursor_col = col + 1;
}

// One cell away from the cursor changes its character and colours.
void elsewhere(display_page& page, unsigned step) {
    const int col = static_cast<int>(step * 37 % page_columns);
    const int row = static_cast<int>(step * 11 % page_rows);
    const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
    page.cells[at] = page.cells[at] == '#' ? '*' : '#';
    page.cells[at + 1] = static_cast<std::uint8_t>((page.cells[at + 1] + 0x13) & 0x7F);
}

// The whole page is replaced by another of mixed colours.
void full_page(display_page& page, unsigned step) {
    page = mixed_page(4 + step % 2);
}

// The page of row 12 in one colour, so that typing keeps the colours.
display_page typing_page() {
    display_page page = mixed_page(2);
    for (int col = 0; col < page_columns; ++col) {
        page.cells[(12 * page_columns + col) * 2 + 1] = 0x1E;
    }
    page.cursor_row = 12;
    return page;
}

// A painter-like page: shading (░) behind a window with a box frame, a menu bar and a status
// row in blanks of their own colours; the window's left edge at `left`.
display_page window_page(int left) {
    display_page page;
    auto put = [&page](int row, int col, std::uint8_t ch, std::uint8_t attr) {
        const std::size_t at = (static_cast<std::size_t>(row) * page_columns + col) * 2;
        page.cells[at] = ch;
        page.cells[at + 1] = attr;
    };
    for (int row = 0; row < page_rows; ++row) {
        for (int col = 0; col < page_columns; ++col) {
            const bool bar = row == 0 || row == page_rows - 1;
            put(row, col, bar ? ' ' : 0xB0, bar ? 0x70 : 0x17);
        }
    }
    constexpr int top = 5;
    constexpr int bottom = 18;
    constexpr int width = 40;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col < left + width; ++col) {
            const bool edge_row = row == top || row == bottom;
            const bool edge_col = col == left || col == left + width - 1;
            std::uint8_t ch = ' ';
            if (edge_row && edge_col) {
                ch = row == top ? (col == left ? 0xDA : 0xBF) : (col == left ? 0xC0 : 0xD9);
            } else if (edge_row) {
                ch = 0xC4;
            } else if (edge_col) {
                ch = 0xB3;
            }
            put(row, col, ch, 0x1F);
        }
    }
    const char* lines[] = {"File name:", "Directory: C:\\PAINT", "Size: 4000 bytes"};
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; lines[i][c] != '\0'; ++c) {
            put(top + 2 + i * 2, left + 3 + c, static_cast<std::uint8_t>(lines[i][c]), 0x1E);
        }
    }
    for (int col = left + 3; col < left + width - 3; ++col) {
        put(bottom - 2, col, 0xDB, 0x19); // a progress bar
    }
    page.cursor_row = top + 2;
    page.cursor_col = left + 14;
    return page;
}

// The window jumps between two places: shading, frames and blanks drawn again.
void window_moves(display_page& page, unsigned step) {
    page = window_page(step % 2 == 0 ? 30 : 8);
}

// The page is cleared to blanks in one colour, then the window page comes back.
void page_cleared(display_page& page, unsigned step) {
    page = window_page(8);
    if (step % 2 == 0) {
        for (std::size_t i = 0; i < page.cells.size(); i += 2) {
            page.cells[i] = ' ';
            page.cells[i + 1] = 0x1F;
        }
    }
}

// Text in light grey on black, row `row` of a document: words, each row a different length.
void put_text_row(display_page& page, int at, unsigned row) {
    unsigned state = row * 2654435761u + 7;
    const int length = static_cast<int>(20 + (row * 37) % 55);
    for (int col = 0; col < page_columns; ++col) {
        state = state * 1103515245u + 12345u;
        const bool space = col >= length || (state >> 16) % 6 == 0;
        const std::size_t cell = (static_cast<std::size_t>(at) * page_columns + col) * 2;
        page.cells[cell] = space ? ' ' : static_cast<std::uint8_t>('a' + (state >> 16) % 26);
        page.cells[cell + 1] = 0x07;
    }
}

display_page text_page(unsigned top) {
    display_page page;
    for (int row = 0; row < page_rows; ++row) {
        put_text_row(page, row, top + static_cast<unsigned>(row));
    }
    page.cursor_row = page_rows - 1;
    page.cursor_col = 0;
    return page;
}

// The document moves up by one row: the rows above shift, a new row comes in at the bottom.
void scrolled(display_page& page, unsigned step) {
    page = text_page(step + 1);
}

// The page of `typing_page` with the painter's status row below it: black on grey, the
// cursor's column and row from column 12.
void show_position(display_page& page) {
    if (!page.status_row) {
        page.status_row.emplace(pc::page_columns * pc::cell_bytes);
        for (int col = 0; col < page_columns; ++col) {
            (*page.status_row)[col * 2] = ' ';
            (*page.status_row)[col * 2 + 1] = 0x70;
        }
    }
    const std::string at =
        std::to_string(page.cursor_col + 1) + "," + std::to_string(page.cursor_row + 1) + "  ";
    for (std::size_t i = 0; i < at.size(); ++i) {
        (*page.status_row)[(12 + i) * 2] = static_cast<std::uint8_t>(at[i]);
    }
}

display_page status_page() {
    display_page page = typing_page();
    show_position(page);
    return page;
}

void typed_with_status(display_page& page, unsigned step) {
    typed(page, step);
    show_position(page);
}

// The CPU time of the calling thread, in microseconds.
double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Our figures for each case, for the peers' ratios (ours runs first in every case).
struct figures {
    double bytes = 0;
    double cpu_us = 0;
};
std::map<std::string, figures>& our_figures() {
    static std::map<std::string, figures> f;
    return f;
}

// The bound is worked out for the first presents only (every case repeats its changes well
// within them): it takes far longer than a present.
constexpr unsigned bounded_presents = 200;

template <class Side>
void run_side(benchmark::State& state, const std::string& name, const display_page& first,
              const change& next, int rows) {
    pty_sink sink(rows);
    Side drawn(sink.slave(), rows);
    const present_bound::model bound(drawn.terminal(), drawn.repeats(),
                                     rows > page_rows ? page_rows + 1 : page_rows);
    display_page page = first;
    drawn.present(page);
    pen_tracker pen;
    pen.feed(sink.drain());
    std::size_t bytes = 0;
    std::size_t least = 0;
    std::size_t bounded_bytes = 0; // what the side sent in the presents the bound was worked for
    double cpu_us = 0;
    unsigned step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const display_page before = page;
        next(page, step++);
        const double start = thread_cpu_us();
        state.ResumeTiming();
        drawn.present(page);
        state.PauseTiming();
        cpu_us += thread_cpu_us() - start;
        const std::string sent = sink.drain();
        bytes += sent.size();
        if (step <= bounded_presents) {
            least += static_cast<std::size_t>(
                present_bound::least_bytes(bound, before, page, pen.look(bound)));
            bounded_bytes += sent.size();
        }
        pen.feed(sent);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    const figures these{static_cast<double>(bytes) / n, cpu_us / n};
    state.counters["bytes"] = these.bytes;
    const double bounded = std::min(n, static_cast<double>(bounded_presents));
    state.counters["bound"] = static_cast<double>(least) / bounded;
    state.counters["to_bound"] =
        least > 0 ? static_cast<double>(bounded_bytes) / static_cast<double>(least)
                  : (bounded_bytes == 0 ? 1 : 0);
    state.counters["cpu_us"] = these.cpu_us;
    if (bounded_bytes < least) {
        state.SkipWithError("fewer bytes than the bound: the bound is wrong");
    }
    if constexpr (std::is_same_v<Side, ours>) {
        our_figures()[name] = these;
    } else if (const auto o = our_figures().find(name); o != our_figures().end()) {
        // Ours against this side: below 1 is fewer bytes, less CPU.
        state.counters["ours_bytes_to_this"] = these.bytes > 0 ? o->second.bytes / these.bytes : 0;
        state.counters["ours_cpu_to_this"] = o->second.cpu_us / these.cpu_us;
    }
}

template <class Side>
void register_side(const char* side_name, const std::string& n, const display_page& first,
                   const change& next, int rows) {
    benchmark::RegisterBenchmark(
        (std::string(side_name) + "/" + n).c_str(),
        [=](benchmark::State& s) { run_side<Side>(s, n, first, next, rows); });
}

void register_case(const char* name, const display_page& first, const change& next) {
    const std::string n = name;
    register_side<ours>("ours", n, first, next, page_rows);
    register_side<ours_xterm>("ours_xterm", n, first, next, page_rows);
    register_side<ours_truecolor>("ours_truecolor", n, first, next, page_rows);
    register_side<ours_repeating>("ours_repeating", n, first, next, page_rows);
    register_side<ours_without_erase>("ours_without_erase", n, first, next, page_rows);
    register_side<bare_ncurses>("ncurses", n, first, next, page_rows);
    register_side<termbox>("termbox", n, first, next, page_rows);
}

// Our presenter alone (the peers have no status row), on a terminal of `rows` rows.
void register_ours(const char* name, const display_page& first, const change& next, int rows) {
    const std::string n = name;
    register_side<ours>("ours", n, first, next, rows);
    register_side<ours_xterm>("ours_xterm", n, first, next, rows);
    register_side<ours_truecolor>("ours_truecolor", n, first, next, rows);
}

} // namespace

int main(int argc, char** argv) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    register_case("unchanged", mixed_page(1), unchanged);
    register_case("typed", typing_page(), typed);
    register_case("elsewhere", mixed_page(3), elsewhere);
    register_case("full_page", mixed_page(5), full_page);
    register_case("window_moves", window_page(8), window_moves);
    register_case("page_cleared", window_page(8), page_cleared);
    register_case("scrolled", text_page(0), scrolled);
    register_ours("typed_status_line", status_page(), typed_with_status, 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
