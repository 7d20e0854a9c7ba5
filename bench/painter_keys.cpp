// CPU time the page editor spends on one key: each run feeds a long script of typed
// characters, cursor moves, colour and drawing keys, and ends it with Esc and N (leave without
// saving). Headless: the keys wait in the key buffer. Live: each key is handed over at the
// editor's key wait, after the terminal backend's presenter has brought a terminal
// (xterm-256color, a pipe read empty by a thread) up to date, as the terminal session does: on
// 25 rows, and on 30 with the status line below the page.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "b800/pc/machine.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/presenter_internal.h"
#include "b800/term/status_row.h"
#include "b800/term/terminfo_internal.h"
#include "painter/page_editor.h"

namespace {

using namespace b800;

// One screenful of painting: every row typed across, a box, colour changes on the way.
std::vector<std::uint16_t> painting_script(bool insert_mode) {
    std::vector<std::uint16_t> script;
    if (insert_mode) {
        script.push_back(keys::ins);
    }
    for (int row = 1; row <= 25; ++row) {
        script.push_back(keys::home);
        for (int col = 0; col < 70; ++col) {
            script.push_back(pc::key_for_char(static_cast<std::uint8_t>('A' + (row + col) % 26)));
        }
        script.push_back(keys::f5);
        script.push_back(keys::left);
        script.push_back(keys::left);
        script.push_back(keys::down);
    }
    for (std::uint16_t key :
         {keys::alt_q, keys::alt_w, keys::alt_w, keys::alt_e, keys::alt_d, keys::alt_c, keys::alt_x,
          keys::alt_x, keys::alt_z, keys::alt_a, keys::f7, keys::f8, keys::f6, keys::up}) {
        script.push_back(key);
    }
    script.push_back(keys::esc);
    script.push_back(pc::key_for_char('n')); // the page is not saved
    return script;
}

// Painting down a page taller than the screen: each row typed across, then Down, so that from
// row 25 on every Down scrolls the view by a row; then a run of Down and Up that only scrolls.
std::vector<std::uint16_t> tall_page_script() {
    std::vector<std::uint16_t> script;
    for (int row = 1; row <= 60; ++row) {
        script.push_back(keys::home);
        for (int col = 0; col < 70; ++col) {
            script.push_back(pc::key_for_char(static_cast<std::uint8_t>('a' + (row + col) % 26)));
        }
        script.push_back(keys::down);
    }
    script.insert(script.end(), 200, keys::down);
    script.insert(script.end(), 200, keys::up);
    script.push_back(keys::esc);
    script.push_back(pc::key_for_char('n'));
    return script;
}

// A pipe that stands for the terminal: a thread reads it empty and counts the bytes.
class counted_pipe {
  public:
    counted_pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        read_fd_ = fds[0];
        write_fd_ = fds[1];
        reader_ = std::thread([this] {
            char buffer[65536];
            ssize_t n;
            while ((n = read(read_fd_, buffer, sizeof buffer)) > 0) {
                bytes_ += static_cast<std::size_t>(n);
            }
        });
    }
    ~counted_pipe() {
        finish();
        close(read_fd_);
    }
    int fd() const { return write_fd_; }
    // Closes the writing end and gives every byte that was written.
    std::size_t finish() {
        if (write_fd_ >= 0) {
            close(write_fd_);
            write_fd_ = -1;
            reader_.join();
        }
        return bytes_;
    }

  private:
    int read_fd_ = -1;
    int write_fd_ = -1;
    std::atomic<std::size_t> bytes_ = 0;
    std::thread reader_;
};

void run_editor(benchmark::State& state, const std::vector<std::uint16_t>& script,
                pc::adapter_kind adapter, int height = 25) {
    for (auto _ : state) {
        state.PauseTiming();
        pc::start({adapter, 3, false, {}});
        for (std::uint16_t key : script) {
            pc::push_key(key);
        }
        editor_options options;
        options.width = 80;
        options.height = height;
        state.ResumeTiming();
        benchmark::DoNotOptimize(create_page(options));
    }
    state.counters["keys/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * script.size()), benchmark::Counter::kIsRate);
}

// Key, editor, present, bytes out: the key path of the painter on a terminal of `rows` rows, on
// a page of `height` rows; from 26 terminal rows on, the status line shows below the page, as
// b800paint shows it.
void live_run(benchmark::State& state, const std::vector<std::uint16_t>& script, int height,
              int rows) {
    const term::terminal_description terminal =
        term::describe_terminal({"xterm-256color"}, term::palette_choice::exact);
    editor_options options;
    options.width = 80;
    options.height = height;
    if (rows > term::page_rows) {
        options.status.show = [](const status_cells& cells) { term::show_status_row(cells); };
        options.status.hide = [] { term::hide_status_row(); };
    }
    counted_pipe out;
    {
        term::presenter screen(terminal, out.fd(), "bench");
        screen.resize(rows, term::page_columns);
        std::size_t next = 0;
        pc::set_key_source([&](const char*) {
            screen.present(term::view_of(pc::current()));
            pc::push_key(script[next++ % script.size()]);
        });
        for (auto _ : state) {
            state.PauseTiming();
            pc::start({pc::adapter_kind::vga, 3, false, {}});
            next = 0;
            state.ResumeTiming();
            benchmark::DoNotOptimize(create_page(options));
        }
        pc::set_key_source({});
        term::hide_status_row();
    }
    const std::size_t bytes = out.finish();
    const auto keys = static_cast<double>(state.iterations() * script.size());
    state.counters["keys/s"] = benchmark::Counter(keys, benchmark::Counter::kIsRate);
    state.counters["bytes/key"] = static_cast<double>(bytes) / keys;
}

void BM_painter_keys_live(benchmark::State& state) {
    live_run(state, painting_script(false), 25, term::page_rows);
}
void BM_painter_keys_live_status_line(benchmark::State& state) {
    live_run(state, painting_script(false), 25, 30);
}
BENCHMARK(BM_painter_keys_live);
BENCHMARK(BM_painter_keys_live_status_line);

// The same keys, moving, typing and scrolling by a row, on an 80 × 25 page (where Down stops at
// the last row) and on an 80 × 2400 page (where it scrolls): the CPU per key must not grow
// with the page.
void BM_painter_keys_live_scrolling(benchmark::State& state) {
    live_run(state, tall_page_script(), static_cast<int>(state.range(0)), term::page_rows);
}
BENCHMARK(BM_painter_keys_live_scrolling)->Arg(25)->Arg(2400);

void BM_painter_keys_overwrite(benchmark::State& state) {
    run_editor(state, painting_script(false), pc::adapter_kind::vga);
}
void BM_painter_keys_insert(benchmark::State& state) {
    run_editor(state, painting_script(true), pc::adapter_kind::vga);
}
// On a colour graphics adapter every copy into text memory is also checked for snow.
void BM_painter_keys_insert_cga(benchmark::State& state) {
    run_editor(state, painting_script(true), pc::adapter_kind::cga);
}
// The editor alone on the keys of the live scrolling run, on 25 and 2400 rows.
void BM_painter_keys_scrolling(benchmark::State& state) {
    run_editor(state, tall_page_script(), pc::adapter_kind::vga, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_painter_keys_overwrite);
BENCHMARK(BM_painter_keys_insert);
BENCHMARK(BM_painter_keys_insert_cga);
BENCHMARK(BM_painter_keys_scrolling)->Arg(25)->Arg(2400);

} // namespace

BENCHMARK_MAIN();
