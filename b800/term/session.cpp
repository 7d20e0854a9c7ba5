#include "b800/term/session_internal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <termkey.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"
#include "b800/pc/process.h"
#include "b800/term/curses_screen_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/key_reader_internal.h"
#include "b800/term/key_translation_internal.h"
#include "b800/term/mouse_input_internal.h"
#include "b800/term/presenter_internal.h"
#include "b800/term/signals_internal.h"

namespace b800::term {

namespace {
// xterm sends Alt-letters as ESC and the letter (not as 8-bit meta characters) in this mode.
constexpr const char* meta_sends_escape_on = "\033[?1036h";
constexpr const char* meta_sends_escape_off = "\033[?1036l";
constexpr int default_cursor_style = 0;

const char* terminfo_string(const char* cap) {
    char* s = tigetstr(cap);
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

session* active = nullptr;

// exit() from inside the program: show its last screen, then put the terminal back.
void restore_at_exit() {
    if (active != nullptr) {
        active->present();
        active->restore();
    }
}
} // namespace

struct session::state {
    termios saved{};
    std::FILE* out = nullptr;
    curses_screen curses;
    TermKey* keys = nullptr;
    std::unique_ptr<key_reader> reader;
    function_keys style = function_keys::xterm;
    std::unique_ptr<presenter> screen;
    int resize_pipe[2] = {-1, -1};
    bool restored = false;
    bool mouse = false;    // the terminal reports the mouse
    bool mouse_on = false; // and a reset of the mouse driver has turned the reporting on

    int reset_mouse();
    void take_resize();
    bool queue(const TermKeyKey& key);
    bool queue_keys();
};

session::session(const char* name) : s_(std::make_unique<state>()) {
    if (tcgetattr(STDIN_FILENO, &s_->saved) != 0) {
        throw std::runtime_error("cannot read the terminal settings");
    }
    if (pipe2(s_->resize_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot create the resize pipe");
    }
    use_utf8_locale();
    // ncurses writes through its own stream, so that what the program prints on standard output
    // stays buffered until the terminal is back on its normal screen.
    s_->out = fdopen(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3), "w");
    const char* term = std::getenv("TERM");
    s_->curses = open_curses(term, std::getenv("COLORTERM"), s_->out, stdin);
    if (s_->curses.handle == nullptr) {
        std::fclose(s_->out);
        throw std::runtime_error(std::string("cannot drive the terminal type ") +
                                 (term != nullptr ? term : "(none)"));
    }
    s_->style = function_keys_of(term);
    s_->keys = new_key_reader(STDIN_FILENO, TERMKEY_FLAG_UTF8 | TERMKEY_FLAG_NOTERMIOS);
    if (s_->keys == nullptr) {
        restore();
        throw std::runtime_error("cannot read keys from the terminal");
    }
    s_->reader = std::make_unique<key_reader>(s_->keys);
    s_->screen = std::make_unique<presenter>(s_->curses, name);
    send_sequence(s_->curses, meta_sends_escape_on);
    s_->mouse = terminal_reports_mouse();
    pc::set_mouse_host([st = s_.get()] { return st->reset_mouse(); });
    install_signal_handlers(leave_sequence(default_cursor_style) + meta_sends_escape_off +
                                (s_->mouse ? mouse_reporting_off : ""),
                            s_->saved, s_->resize_pipe[1]);
    active = this;
    static bool registered = false;
    if (!registered) {
        std::atexit(restore_at_exit);
        // A last line written just before the exit must land on the restored terminal.
        pc::set_exit_cleanup(restore_at_exit);
        registered = true;
    }
}

session::~session() {
    restore();
    for (int fd : s_->resize_pipe) {
        close(fd);
    }
}

void session::present() {
    if (!s_->restored && s_->screen) {
        s_->screen->present(snapshot(pc::current()));
    }
}

void session::state::take_resize() {
    char drain[64];
    bool resized = false;
    while (read(resize_pipe[0], drain, sizeof drain) > 0) {
        resized = true;
    }
    winsize size{};
    if (resized && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
        size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
        screen->invalidate();
    }
}

// A program reset the mouse driver: the terminal's mouse has three buttons, or there is none.
int session::state::reset_mouse() {
    if (!mouse || restored) {
        return 0;
    }
    if (!mouse_on) {
        send_sequence(curses, mouse_reporting_on);
        mouse_on = true;
    }
    return 3;
}

// Queues the key's BIOS code, if it has one, with its modifiers in the shift flags; a mouse
// report goes to the mouse driver instead.
bool session::state::queue(const TermKeyKey& key) {
    if (key.type == TERMKEY_TYPE_MOUSE) {
        return feed_mouse(keys, key);
    }
    const std::uint16_t code = bios_code(key, style);
    if (code == 0) {
        return false;
    }
    pc::push_key(code);
    pc::machine& m = pc::current();
    m.shift_flags = static_cast<std::uint8_t>((m.shift_flags & 0xF0) | shift_bits(key, style));
    return true;
}

// Queues every complete key libtermkey holds; true when one had a BIOS code.
bool session::state::queue_keys() {
    bool queued = false;
    TermKeyKey key;
    while (reader->next(key)) {
        queued = queue(key) || queued;
    }
    return queued;
}

void session::wait_for_keys() {
    if (s_->restored) {
        throw terminal_closed("the terminal is no longer in use");
    }
    present();
    for (;;) {
        if (s_->queue_keys()) {
            return;
        }
        // A lone Esc may begin a longer sequence: wait libtermkey's time for the rest.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s_->resize_pipe[0], POLLIN, 0}};
        const int ready = poll(fds, 2, s_->reader->wait_time());
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw terminal_closed("cannot wait for the terminal");
        }
        if (ready == 0) {
            TermKeyKey key;
            if (s_->reader->expire(key) && s_->queue(key)) {
                return;
            }
            continue;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            s_->take_resize();
            present();
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
            !s_->reader->read(STDIN_FILENO)) {
            throw terminal_closed("the terminal has closed");
        }
    }
}

void session::restore() {
    if (s_->restored) {
        return;
    }
    s_->restored = true;
    if (const char* style = terminfo_string("Ss")) {
        send_sequence(s_->curses, tiparm(style, default_cursor_style));
    }
    send_sequence(s_->curses, meta_sends_escape_off);
    if (s_->mouse_on) {
        send_sequence(s_->curses, mouse_reporting_off);
    }
    pc::set_mouse_host(nullptr);
    // Sent even where ncurses would not: how the cursor stood before the program is unknown.
    if (const char* shown = terminfo_string("cnorm")) {
        send_sequence(s_->curses, shown);
    }
    curs_set(1);
    close_curses(s_->curses);
    if (s_->keys != nullptr) {
        s_->reader.reset();
        termkey_destroy(s_->keys);
        s_->keys = nullptr;
    }
    std::fclose(s_->out);
    s_->out = nullptr;
    remove_signal_handlers();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &s_->saved);
    if (active == this) {
        active = nullptr;
    }
}

} // namespace b800::term
