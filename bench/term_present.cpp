// Bytes the terminal backend writes per present, into a pipe that stands for the terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "b800/pc/bios.h"
#include "b800/pc/machine.h"
#include "b800/term/cp437_internal.h"
#include "b800/term/curses_screen_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/presenter_internal.h"

namespace {

using namespace b800;

// ncurses on a pipe, 80 × 25, as xterm with 16 colours. Every byte it writes is counted.
class counted_terminal {
  public:
    counted_terminal() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        read_fd_ = fds[0];
        fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
        fcntl(read_fd_, F_SETFL, O_NONBLOCK);
        out_ = fdopen(fds[1], "w");
        in_ = std::fopen("/dev/null", "r");
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        term::use_utf8_locale();
        screen_ = term::open_curses("xterm-256color", nullptr, out_, in_);
        if (screen_.handle == nullptr) {
            throw std::runtime_error("no terminal description for xterm-256color");
        }
        presenter_ = std::make_unique<term::presenter>(screen_, "bench");
    }
    ~counted_terminal() {
        presenter_.reset();
        term::close_curses(screen_);
        std::fclose(out_);
        std::fclose(in_);
        close(read_fd_);
    }

    // Presents the page and returns the bytes that went out.
    std::size_t present(const term::display_page& page) {
        presenter_->present(page);
        std::size_t bytes = 0;
        char buffer[65536];
        ssize_t n;
        while ((n = read(read_fd_, buffer, sizeof buffer)) > 0) {
            bytes += static_cast<std::size_t>(n);
        }
        return bytes;
    }

  private:
    int read_fd_ = -1;
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    term::curses_screen screen_;
    std::unique_ptr<term::presenter> presenter_;
};

// A page of mixed colours: runs of 1 … 8 cells in one attribute (16 foregrounds on 8
// backgrounds), letters, digits and box-drawing characters.
term::display_page mixed_page(unsigned seed) {
    term::display_page page;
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

// The page as one plain ANSI stream: home, an SGR (foreground and background) only where the
// attribute changes, the UTF-8 glyphs, one line break per row.
std::size_t plain_stream_size(const term::display_page& page) {
    static const int sgr_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string s = "\033[H";
    int previous = -1;
    for (int row = 0; row < term::page_rows; ++row) {
        for (int col = 0; col < term::page_columns; ++col) {
            const std::size_t at = (static_cast<std::size_t>(row) * term::page_columns + col) * 2;
            const std::uint8_t attr = page.cells[at + 1];
            if (attr != previous) {
                const int fg = attr & 0x0F;
                const int bg = (attr >> 4) & 0x07;
                s += "\033[" + std::to_string((fg >= 8 ? 90 : 30) + sgr_of_pc[fg & 7]) + ";" +
                     std::to_string(40 + sgr_of_pc[bg]) + (attr & 0x80 ? ";5" : "") + "m";
                previous = attr;
            }
            term::append_utf8(s, term::glyph_of(page.cells[at]));
        }
        if (row + 1 < term::page_rows) {
            s += "\n";
        }
    }
    return s.size();
}

counted_terminal& terminal() {
    static counted_terminal t;
    return t;
}

void BM_present_unchanged(benchmark::State& state) {
    const term::display_page page = mixed_page(1);
    terminal().present(page);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += terminal().present(page);
    }
    state.counters["bytes_per_present"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_present_unchanged);

// Typing: the cell under the cursor changes and the cursor steps right.
void BM_present_one_cell_typed(benchmark::State& state) {
    term::display_page page = mixed_page(2);
    terminal().present(page);
    std::size_t bytes = 0;
    std::size_t most = 0;
    int col = 0;
    for (auto _ : state) {
        page.cursor_row = 12;
        page.cursor_col = col;
        const std::size_t at = (12 * term::page_columns + col) * 2;
        page.cells[at] = page.cells[at] == 'x' ? 'y' : 'x';
        page.cells[at + 1] = 0x1E;
        page.cursor_col = (col + 1) % term::page_columns;
        const std::size_t n = terminal().present(page);
        bytes += n;
        most = std::max(most, n);
        col = page.cursor_col;
    }
    state.counters["bytes_per_present"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
    state.counters["most_bytes"] = benchmark::Counter(static_cast<double>(most));
}
BENCHMARK(BM_present_one_cell_typed);

// One cell away from the cursor changes.
void BM_present_one_cell_elsewhere(benchmark::State& state) {
    term::display_page page = mixed_page(3);
    terminal().present(page);
    std::size_t bytes = 0;
    std::size_t most = 0;
    unsigned i = 0;
    for (auto _ : state) {
        const int col = static_cast<int>(i * 37 % term::page_columns);
        const int row = static_cast<int>(i * 11 % term::page_rows);
        const std::size_t at = (static_cast<std::size_t>(row) * term::page_columns + col) * 2;
        page.cells[at] = page.cells[at] == '#' ? '*' : '#';
        const std::size_t n = terminal().present(page);
        bytes += n;
        most = std::max(most, n);
        ++i;
    }
    state.counters["bytes_per_present"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
    state.counters["most_bytes"] = benchmark::Counter(static_cast<double>(most));
}
BENCHMARK(BM_present_one_cell_elsewhere);

void BM_present_full_page(benchmark::State& state) {
    const term::display_page pages[2] = {mixed_page(4), mixed_page(5)};
    terminal().present(pages[0]);
    std::size_t bytes = 0;
    std::size_t plain = 0;
    int which = 1;
    for (auto _ : state) {
        bytes += terminal().present(pages[which]);
        plain += plain_stream_size(pages[which]);
        which ^= 1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes_per_present"] = benchmark::Counter(static_cast<double>(bytes) / n);
    state.counters["plain_stream_bytes"] = benchmark::Counter(static_cast<double>(plain) / n);
    state.counters["ratio_to_plain"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(plain));
}
BENCHMARK(BM_present_full_page);

} // namespace

BENCHMARK_MAIN();
