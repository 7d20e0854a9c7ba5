#pragma once
// A terminal for tests: a child process runs on the slave side of a pseudo-terminal, and
// libvterm, fed with everything the child writes, stands for the terminal emulator. The test
// types bytes as a terminal would send them and reads back cells, colours, the cursor and the
// raw output.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "b800/pc/code_page.h"

namespace b800::test {

using namespace std::chrono_literals;

// The VGA palette by PC colour number; the terminal's 16 standard colours are set to it.
inline constexpr std::array<std::uint32_t, 16> vga_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// What a 256-colour terminal shows for each PC colour: the nearest entries of its colour cube
// and grey ramp (its first 16 colours are the theme's, whatever it makes of them).
inline constexpr std::array<std::uint32_t, 16> fixed_palette = {
    0x000000, 0x0000AF, 0x00AF00, 0x00AFAF, 0xAF0000, 0xAF00AF, 0xAF5F00, 0xA8A8A8,
    0x585858, 0x5F5FFF, 0x5FFF5F, 0x5FFFFF, 0xFF5F5F, 0xFF5FFF, 0xFFFF5F, 0xFFFFFF,
};
// PC colour number of each of the terminal's standard colours 0 … 7.
inline constexpr std::array<int, 8> pc_of_standard = {0, 4, 2, 6, 1, 5, 3, 7};

struct terminal_cell {
    char32_t ch = 0;
    std::uint32_t fg = 0; // 0xRRGGBB as shown
    std::uint32_t bg = 0;
    bool fg_direct = false; // the colour came as 24-bit RGB, not from the palette
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
};

using environment = std::vector<std::pair<std::string, std::string>>;

class pty_terminal {
  public:
    explicit pty_terminal(int rows = 25, int cols = 80) : rows_(rows), cols_(cols) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        vterm_output_set_callback(vt_, &pty_terminal::on_output, this);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        callbacks_.settermprop = &pty_terminal::on_termprop;
        callbacks_.movecursor = &pty_terminal::on_movecursor;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_reset(screen_, 1);
        VTermState* state = vterm_obtain_state(vt_);
        for (int i = 0; i < 16; ++i) {
            // The terminal counts red, green, blue; the VGA palette blue, green, red.
            const std::uint32_t rgb = vga_palette[pc_of_standard[i & 7] + (i & 8)];
            VTermColor c;
            vterm_color_rgb(&c, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
            vterm_state_set_palette_color(state, i, &c);
        }
        VTermColor fg, bg;
        vterm_color_rgb(&fg, 0xAA, 0xAA, 0xAA);
        vterm_color_rgb(&bg, 0, 0, 0);
        vterm_state_set_default_colors(state, &fg, &bg);
    }

    ~pty_terminal() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
        vterm_free(vt_);
    }

    pty_terminal(const pty_terminal&) = delete;
    pty_terminal& operator=(const pty_terminal&) = delete;

    // Runs `child` in a new process whose standard input, output and error are the pty, with
    // `env` set in its environment (LC_ALL is C.UTF-8; COLORTERM, and TMUX and STY, which would
    // say the terminal is a multiplexer, are removed unless `env` sets them). What `child`
    // returns is the process's exit status.
    void start(const std::function<int()>& child, const environment& env) {
        std::fflush(stdout);
        std::fflush(stderr);
        // Starting again after a program has ended runs the next one on the same terminal.
        if (master_ >= 0) {
            close(master_);
        }
        exited_ = false;
        output_.clear();
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows_);
        size.ws_col = static_cast<unsigned short>(cols_);
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) {
            throw std::runtime_error("forkpty failed");
        }
        if (pid_ == 0) {
            for (const char* name : {"COLORTERM", "TMUX", "STY"}) {
                unsetenv(name);
            }
            setenv("LC_ALL", "C.UTF-8", 1);
            for (const auto& [name, value] : env) {
                setenv(name.c_str(), value.c_str(), 1);
            }
            _exit(child());
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }

    // Runs the program at `path` in directory `dir` the same way.
    void start_program(const std::string& path, const std::string& dir, const environment& env) {
        start(
            [&] {
                if (chdir(dir.c_str()) != 0) {
                    return 126;
                }
                execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
                return 127;
            },
            env);
    }

    void send(std::string_view bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else {
                pump(1ms);
            }
        }
    }

    // Feeds what the child wrote to the terminal for `time`.
    void pump(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        do {
            pollfd fd{master_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (poll(&fd, 1, static_cast<int>(std::max<long>(0, left.count()))) > 0) {
                read_available();
            }
        } while (std::chrono::steady_clock::now() < until);
    }

    // Feeds the child's output until `done` holds, and then until the child has been quiet for
    // a moment, so that the rest of an update it was in the middle of has arrived too. False
    // when `done` does not hold within `timeout`.
    bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= until) {
                return false;
            }
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 20) > 0) {
                read_available();
            }
        }
        settle();
        return true;
    }

    // Feeds the child's output until none has come for 10 ms.
    void settle() {
        pollfd fd{master_, POLLIN, 0};
        while (poll(&fd, 1, 10) > 0) {
            if (!read_available()) {
                return;
            }
        }
    }

    bool wait_for_text(int row, int col, std::string_view text,
                       std::chrono::milliseconds timeout = 10s) {
        int cells = 0; // characters, not bytes, of the UTF-8 text
        for (char c : text) {
            cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }
        return wait_until([&] { return row_text(row, col, cells) == text; }, timeout);
    }

    bool wait_for_output(std::string_view bytes, std::chrono::milliseconds timeout = 10s) {
        return wait_until([&] { return output_.find(bytes) != std::string::npos; }, timeout);
    }

    // The new size reaches the child as the kernel's SIGWINCH.
    void resize(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        vterm_set_size(vt_, rows, cols);
        ioctl(master_, TIOCSWINSZ, &size);
        kill(pid_, SIGWINCH);
    }

    // 1-based column and row, as the toolkit counts them.
    terminal_cell cell(int col, int row) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
        terminal_cell out;
        out.ch = c.chars[0];
        out.fg_direct = VTERM_COLOR_IS_RGB(&c.fg);
        out.fg = rgb(c.fg);
        out.bg = rgb(c.bg);
        out.bold = c.attrs.bold;
        out.underline = c.attrs.underline != 0;
        out.blink = c.attrs.blink;
        out.reverse = c.attrs.reverse;
        return out;
    }

    // `length` characters of row `row` from column `col`, as UTF-8; blank cells are spaces.
    std::string row_text(int row, int col = 1, int length = -1) const {
        if (length < 0) {
            length = cols_ - col + 1;
        }
        std::string s;
        for (int c = col; c < col + length && c <= cols_; ++c) {
            pc::append_utf8(s, cell(c, row).ch == 0 ? U' ' : cell(c, row).ch);
        }
        return s;
    }

    std::string screen_text() const {
        std::string s;
        for (int r = 1; r <= rows_; ++r) {
            s += row_text(r) + "\n";
        }
        return s;
    }

    int cursor_col() const { return cursor_.col + 1; }
    int cursor_row() const { return cursor_.row + 1; }
    bool cursor_visible() const { return cursor_visible_; }
    int cursor_shape() const { return cursor_shape_; } // VTERM_PROP_CURSORSHAPE_*
    bool alternate_screen() const { return altscreen_; }

    // Every byte the child has written.
    const std::string& output() const { return output_; }
    void clear_output() { output_.clear(); }

    pid_t pid() const { return pid_; }

    // Closes the terminal's side, as a closed window does: the child reads end of input, and the
    // kernel hangs up its session.
    void close_terminal() {
        settle();
        close(master_);
        master_ = -1;
    }

    // The terminal's settings as the child's side has them now.
    termios settings() const {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }

    // The child's wait status once it has ended within `timeout`, else -1. Reads its output
    // meanwhile, so that it never blocks on a full pty.
    int wait_exit(std::chrono::milliseconds timeout = 10s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                pump(50ms);
                return status;
            }
            pump(10ms);
        }
        return -1;
    }

  private:
    static std::uint32_t rgb_of(const VTermColor& c) {
        return static_cast<std::uint32_t>(c.rgb.red) << 16 |
               static_cast<std::uint32_t>(c.rgb.green) << 8 | c.rgb.blue;
    }
    // Entries 16 … 255 as xterm and most terminals define them (libvterm's own cube differs):
    // a 6 × 6 × 6 cube of 0, 95, 135, 175, 215, 255 and greys 8, 18 … 238.
    static std::uint32_t fixed_entry(int index) {
        if (index >= 232) {
            const auto grey = static_cast<std::uint32_t>(8 + (index - 232) * 10);
            return grey << 16 | grey << 8 | grey;
        }
        constexpr std::uint32_t level[6] = {0, 95, 135, 175, 215, 255};
        const int cube = index - 16;
        return level[cube / 36] << 16 | level[cube / 6 % 6] << 8 | level[cube % 6];
    }
    std::uint32_t rgb(VTermColor c) const {
        if (VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx >= 16) {
            return fixed_entry(c.indexed.idx);
        }
        vterm_screen_convert_color_to_rgb(screen_, &c);
        return rgb_of(c);
    }

    // False when the child's side has closed.
    bool read_available() {
        char buffer[8192];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                return n < 0 && errno == EAGAIN;
            }
            output_.append(buffer, static_cast<std::size_t>(n));
            vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
        }
    }

    // Answers the terminal gives (device attributes, cursor reports) go back to the child.
    static void on_output(const char* s, std::size_t len, void* user) {
        auto* self = static_cast<pty_terminal*>(user);
        [[maybe_unused]] const ssize_t n = write(self->master_, s, len);
    }
    static int on_termprop(VTermProp prop, VTermValue* val, void* user) {
        auto* self = static_cast<pty_terminal*>(user);
        switch (prop) {
        case VTERM_PROP_CURSORVISIBLE:
            self->cursor_visible_ = val->boolean != 0;
            break;
        case VTERM_PROP_CURSORSHAPE:
            self->cursor_shape_ = val->number;
            break;
        case VTERM_PROP_ALTSCREEN:
            self->altscreen_ = val->boolean != 0;
            break;
        default:
            break;
        }
        return 1;
    }
    static int on_movecursor(VTermPos pos, VTermPos, int, void* user) {
        static_cast<pty_terminal*>(user)->cursor_ = pos;
        return 1;
    }

    int rows_;
    int cols_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string output_;
    VTermPos cursor_{0, 0};
    bool cursor_visible_ = true;
    int cursor_shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool altscreen_ = false;
};

} // namespace b800::test
