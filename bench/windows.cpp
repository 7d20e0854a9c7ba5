// The same window scenario with our window manager and with the curses panel library, both
// presenting to a terminal that discards its output: open 15 framed 40 x 10 windows with text,
// raise each in turn, close them in mixed order, presenting after every operation.
//
// Matched on both sides: TERM xterm-256color; raw mode and no newline translation (the panel
// side's raw() and nonl(), our backend's raw termios); the terminal's default colours outside
// any colour pair (use_default_colors), and the same colours everywhere: the 256-colour entries
// our presenter picks for the PC colours (colour 231 for bright white, not bold white; the
// page's light grey on black for the screen behind the windows); the same attribute reset (the
// description's sgr0 without its character-set switch, which ours never sends inside the page
// either); frames in UTF-8 box-drawing characters on both sides (wide characters through
// wborder_set, not the line-drawing character set); the same output sink. CPU time is what
// Google Benchmark reports for one scenario. The bytes one scenario writes are counted in a
// separate run into an in-memory file, after a first run has brought both sides' idea of the
// terminal into the steady state.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <fcntl.h>
#include <panel.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "b800/pc/machine.h"
#include "b800/screen/screen.h"
#include "b800/term/colours_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/presenter_internal.h"
#include "b800/term/terminfo_internal.h"
#include "b800/window/window.h"

namespace {

using namespace b800;

constexpr int window_count = 15;
constexpr int interior_width = 40;
constexpr int interior_height = 10;
constexpr std::array<int, window_count> close_order = {7,  2, 12, 0, 9, 14, 4, 1,
                                                       11, 5, 13, 3, 8, 10, 6};

// Interior top-left, absolute 1-based; the frame fits on the 80 x 25 screen.
int window_x(int i) {
    return 2 + (i * 5) % 38;
}
int window_y(int i) {
    return 2 + (i * 3) % 14;
}
std::string title(int i) {
    return " Window " + std::to_string(i + 1) + " ";
}
std::string line(int i, int r) {
    std::string s = "window " + std::to_string(i + 1) + " line " + std::to_string(r + 1) +
                    ": the quick brown fox jumps over the lazy dog";
    s.resize(interior_width, ' ');
    return s;
}
// Bright white on one of seven backgrounds.
int background(int i) {
    return 1 + i % 7;
}

int discard_fd() {
    static const int fd = open("/dev/null", O_WRONLY);
    return fd;
}

class counted_output {
  public:
    counted_output() : fd_(memfd_create("bench_windows", 0)) {}
    ~counted_output() { close(fd_); }
    int fd() const { return fd_; }
    long written() const { return lseek(fd_, 0, SEEK_CUR); }

  private:
    int fd_;
};

// --- Our window manager ---------------------------------------------------------------------

// Presents through the terminal backend's presenter as xterm-256color.
class toolkit_side {
  public:
    explicit toolkit_side(int fd)
        : fd_(dup(fd)),
          terminal_(term::describe_terminal({"xterm-256color"}, term::palette_choice::exact)),
          presenter_(terminal_, fd_, "bench") {
        pc::start({});
        init_qwrite();
        present();
    }
    ~toolkit_side() { close(fd_); }

    void scenario() {
        std::array<int, window_count> handles{};
        for (int i = 0; i < window_count; ++i) {
            const std::string name = title(i);
            const auto attr = static_cast<std::uint8_t>(background(i) << 4 | 0x0F);
            handles[i] = win_make(window_x(i), window_y(i), interior_width, interior_height,
                                  single_frame, name.c_str(), attr, attr);
            for (int r = 0; r < interior_height; ++r) {
                print(1, r + 1, line(i, r).c_str());
            }
            present();
        }
        for (int i = 0; i < window_count; ++i) {
            win_pop_top(handles[i]);
            present();
        }
        for (int i : close_order) {
            win_delete(handles[i]);
            present();
        }
    }

  private:
    void present() { presenter_.present(term::view_of(pc::current())); }

    int fd_;
    term::terminal_description terminal_;
    term::presenter presenter_;
};

void toolkit_windows(benchmark::State& state) {
    {
        counted_output counted;
        toolkit_side side(counted.fd());
        side.scenario();
        const long before = counted.written();
        side.scenario();
        state.counters["bytes"] = static_cast<double>(counted.written() - before);
    }
    toolkit_side side(discard_fd());
    for (auto _ : state) {
        side.scenario();
    }
}
BENCHMARK(toolkit_windows)->Unit(benchmark::kMicrosecond);

// --- The curses panel library ---------------------------------------------------------------

class panel_side {
  public:
    explicit panel_side(int fd) : out_(fdopen(dup(fd), "w")), in_(std::fopen("/dev/null", "r")) {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        screen_ = newterm("xterm-256color", out_, in_);
        set_term(screen_);
        drop_charset_switch_from_reset();
        raw();
        noecho();
        nonl();
        start_color();
        use_default_colors();
        for (int b = 1; b < 8; ++b) {
            init_extended_pair(b, fixed(15), fixed(b));
        }
        init_extended_pair(page_pair, fixed(7), fixed(0));
        bkgd(COLOR_PAIR(page_pair) | ' ');
        refresh();
    }
    ~panel_side() {
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }

    void scenario() {
        std::array<WINDOW*, window_count> windows{};
        std::array<PANEL*, window_count> panels{};
        for (int i = 0; i < window_count; ++i) {
            WINDOW* win =
                newwin(interior_height + 2, interior_width + 2, window_y(i) - 2, window_x(i) - 2);
            const chtype colours = COLOR_PAIR(background(i));
            wbkgd(win, colours | ' ');
            wattrset(win, colours);
            wborder_set(win, &frame_[5], &frame_[5], &frame_[4], &frame_[4], &frame_[0], &frame_[1],
                        &frame_[2], &frame_[3]);
            const std::string name = title(i);
            const int length = static_cast<int>(name.size());
            mvwaddstr(win, 0, interior_width / 2 - length / 2 + 1, name.c_str());
            for (int r = 0; r < interior_height; ++r) {
                mvwaddstr(win, r + 1, 1, line(i, r).c_str());
            }
            windows[i] = win;
            panels[i] = new_panel(win);
            present();
        }
        for (int i = 0; i < window_count; ++i) {
            top_panel(panels[i]);
            present();
        }
        for (int i : close_order) {
            del_panel(panels[i]);
            delwin(windows[i]);
            present();
        }
    }

  private:
    static constexpr int page_pair = 8;

    static int fixed(int pc) { return term::terminal_colour(pc, term::colour_depth::cube); }

    // The reset as ours sends it inside the page: without the character-set switch that the
    // description puts in front of it. Cut from the loaded description, which ncurses writes
    // from.
    static void drop_charset_switch_from_reset() {
        static constexpr char charset_switch[] = "\033(B";
        constexpr std::size_t length = sizeof charset_switch - 1;
        char* reset = tigetstr("sgr0");
        if (reset != nullptr && reset != reinterpret_cast<char*>(-1) &&
            std::strncmp(reset, charset_switch, length) == 0) {
            std::memmove(reset, reset + length, std::strlen(reset + length) + 1);
        }
    }

    // ┌ ┐ └ ┘ ─ │ as wide characters, in the colours the window's background gives.
    static std::array<cchar_t, 6> utf8_frame() {
        std::array<cchar_t, 6> frame{};
        const wchar_t glyphs[] = L"\u250C\u2510\u2514\u2518\u2500\u2502";
        for (int i = 0; i < 6; ++i) {
            const wchar_t one[2] = {glyphs[i], L'\0'};
            setcchar(&frame[i], one, A_NORMAL, 0, nullptr);
        }
        return frame;
    }

    static void present() {
        update_panels();
        doupdate();
    }

    std::array<cchar_t, 6> frame_ = utf8_frame();
    FILE* out_;
    FILE* in_;
    SCREEN* screen_ = nullptr;
};

void panel_windows(benchmark::State& state) {
    {
        counted_output counted;
        panel_side side(counted.fd());
        side.scenario();
        const long before = counted.written();
        side.scenario();
        state.counters["bytes"] = static_cast<double>(counted.written() - before);
    }
    panel_side side(discard_fd());
    for (auto _ : state) {
        side.scenario();
    }
}
BENCHMARK(panel_windows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
