#include "b800/term/session_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"
#include "b800/pc/process.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/input_decoder_internal.h"
#include "b800/term/key_reader_internal.h"
#include "b800/term/key_translation_internal.h"
#include "b800/term/locale_charset_internal.h"
#include "b800/term/mouse_input_internal.h"
#include "b800/term/presenter_internal.h"
#include "b800/term/signals_internal.h"
#include "b800/term/terminal_replies_internal.h"
#include "b800/term/terminal_version_internal.h"
#include "b800/term/terminfo_internal.h"
#include "b800/term/terminfo_keys_internal.h"

namespace b800::term {

namespace {
// xterm sends Alt-letters as ESC and the letter (not as 8-bit meta characters) in this mode.
constexpr const char* meta_sends_escape_on = "\033[?1036h";
constexpr const char* meta_sends_escape_off = "\033[?1036l";
// Synchronized output is DEC private mode 2026; the terminal reports whether it knows it.
constexpr int synchronized_output_mode = 2026;
constexpr const char* ask_synchronized_output = "\033[?2026$p";
constexpr const char* synchronized_begin = "\033[?2026h";
constexpr const char* synchronized_end = "\033[?2026l";
constexpr int default_cursor_style = 0;
// How long a lone Esc waits for the rest of a sequence: long enough for a terminal's Alt key or
// function key over a slow link, short enough not to be felt. ESCDELAY sets it in milliseconds.
constexpr int default_escape_wait_ms = 25;
constexpr int longest_escape_wait_ms = 1000;
// The keypad string that puts the arrows in application mode (ESC O A), which PuTTY's
// Ctrl-arrows depend on.
constexpr const char* application_cursor_on = "\033[?1h";

int escape_wait() {
    const char* setting = std::getenv("ESCDELAY");
    if (setting == nullptr || *setting == '\0') {
        return default_escape_wait_ms;
    }
    char* end = nullptr;
    const long ms = std::strtol(setting, &end, 10);
    return *end == '\0' && ms >= 0 && ms <= longest_escape_wait_ms ? static_cast<int>(ms)
                                                                   : default_escape_wait_ms;
}

palette_choice palette_wanted() {
    const char* setting = std::getenv("B800_COLOURS");
    return setting != nullptr && std::string(setting) == "theme" ? palette_choice::theme
                                                                 : palette_choice::exact;
}

void read_terminal_size(int& rows, int& columns) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    }
}

session* active = nullptr;

// exit() from inside the program: show its last screen, then put the terminal back.
void restore_at_exit() {
    if (active != nullptr) {
        active->present();
        active->restore();
        say_last_words(); // an exit from inside the program
    }
}
} // namespace

struct session::state {
    termios saved{};
    int out = -1;
    terminal_description terminal;
    std::unique_ptr<key_reader> reader;
    function_keys style = function_keys::xterm;
    std::unique_ptr<presenter> screen;
    std::string enter; // sets the terminal's modes for the program
    std::string leave; // puts the terminal's modes back
    int resize_pipe[2] = {-1, -1};
    bool restored = false;
    bool mouse_on = false; // a reset of the mouse driver has turned the terminal's reporting on
    std::function<void(pc::text_size)> follow_resize;

    int reset_mouse();
    // The keypad string sent puts the arrows in application mode.
    bool application_cursor() const {
        return terminal.keypad_on.find(application_cursor_on) != std::string::npos;
    }
    void take_resize();
    std::optional<std::uint8_t> shift_bits_of(const input_event& event) const;
    bool queue(const input_event& event);
    bool queue_keys();
};

session::session(const char* name) : s_(std::make_unique<state>()) {
    if (tcgetattr(STDIN_FILENO, &s_->saved) != 0) {
        throw std::runtime_error("cannot read the terminal settings");
    }
    const char* term = std::getenv("TERM");
    s_->terminal =
        describe_terminal({term, std::getenv("COLORTERM"), std::getenv("TMUX"), std::getenv("STY")},
                          palette_wanted());
    if (pipe2(s_->resize_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot create the resize pipe");
    }
    s_->style = function_keys_of(term);
    std::vector<key_string> keys = s_->terminal.keys;
    for (key_string& k : undescribed_keys(s_->terminal.name, s_->application_cursor())) {
        keys.push_back(std::move(k));
    }
    s_->reader = std::make_unique<key_reader>(input_decoder(keys), escape_wait());
    termios raw = s_->saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);

    // The page goes out through a descriptor of its own, so that what the program prints on
    // standard output stays in its buffer until the terminal is back on its normal screen.
    s_->out = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const terminal_description& t = s_->terminal;
    s_->screen = std::make_unique<presenter>(t, s_->out, name, locale_codeset());
    int rows = page_rows;
    int columns = page_columns;
    read_terminal_size(rows, columns);
    s_->screen->resize(rows, columns);
    s_->enter = t.enter + t.keypad_on + meta_sends_escape_on;
    // What the terminal has beyond its description: synchronized output, and (outside a
    // multiplexer, which never repeats characters of any length and sends keys its own way)
    // its name, for rep, and its kind, for PuTTY's keys whatever TERM says.
    s_->screen->send(s_->enter + (t.sync_from_terminfo ? "" : ask_synchronized_output) +
                     (t.inside == multiplexer::none ? std::string(ask_version) + ask_device : ""));
    s_->leave = t.reset + t.cursor_shown + t.cursor_style[default_cursor_style] + t.keypad_off +
                meta_sends_escape_off + t.leave;
    pc::set_mouse_host([st = s_.get()] { return st->reset_mouse(); });
    install_signal_handlers(s_->leave + (t.reports_mouse ? mouse_reporting_off : ""), s_->saved,
                            raw, s_->resize_pipe[1]);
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
        if (fd >= 0) {
            close(fd);
        }
    }
}

pc::text_size session::terminal_size() const {
    return s_->screen ? s_->screen->terminal_size() : pc::text_size{};
}

void session::present() {
    if (!s_->restored && s_->screen) {
        s_->screen->present(view_of(pc::current()));
    }
}

// A resize, or a continue after a stop: the terminal was put back meanwhile and may have been
// used and resized, so its modes are set again and everything is repainted.
void session::state::take_resize() {
    char drain[64];
    bool resized = false;
    bool continued = false;
    ssize_t n;
    while ((n = read(resize_pipe[0], drain, sizeof drain)) > 0) {
        resized = true;
        continued = continued || std::find(drain, drain + n, continue_byte) != drain + n;
    }
    if (continued) {
        screen->send(enter + (mouse_on ? mouse_reporting_on : ""));
    }
    int rows = 0;
    int columns = 0;
    read_terminal_size(rows, columns);
    if (resized && rows > 0) {
        screen->resize(rows, columns);
        if (follow_resize) {
            follow_resize({columns, rows});
        }
    }
}

void session::on_resize(std::function<void(pc::text_size)> follow) {
    s_->follow_resize = std::move(follow);
}

// A program reset the mouse driver: the terminal's mouse has three buttons, or there is none.
int session::state::reset_mouse() {
    if (!terminal.reports_mouse || restored) {
        return 0;
    }
    if (!mouse_on) {
        screen->send(mouse_reporting_on);
        mouse_on = true;
    }
    return 3;
}

// Queues the key's BIOS code, if it has one, with its modifiers in the shift flags; a mouse
// report goes to the mouse driver instead, and the terminal's replies to the session. Keys and
// mouse reports that come while the terminal is too small for the page are dropped: they would
// change it unseen. True when a key or a mouse event was queued.
bool session::state::queue(const input_event& event) {
    if (const auto* report = std::get_if<mouse_report>(&event)) {
        return !screen->too_small() && feed_mouse(*report, screen->first_shown_row());
    }
    if (const auto* report = std::get_if<mode_report>(&event)) {
        // 1 set, 2 reset: the terminal has the mode; 0 it does not know it, 4 cannot change it.
        if (report->mode == synchronized_output_mode &&
            (report->value == 1 || report->value == 2)) {
            screen->encoder().synchronize_with(synchronized_begin, synchronized_end);
        }
        return false;
    }
    if (const auto* report = std::get_if<version_report>(&event)) {
        screen->encoder().version_reported(report->text); // rep, where the terminal is known
        return false;
    }
    if (const auto* report = std::get_if<device_report>(&event)) {
        if (is_putty(*report) && style != function_keys::vt220) {
            reader->add_terminal_keys(undescribed_keys("putty", application_cursor()));
            style = function_keys::vt220;
        }
        return false;
    }
    const key_press& key = std::get<key_press>(event);
    const std::uint16_t code = bios_code(key, style);
    if (code == 0 || screen->too_small()) {
        return false;
    }
    pc::push_key(code);
    pc::machine& m = pc::current();
    m.shift_flags = static_cast<std::uint8_t>((m.shift_flags & 0xF0) | shift_bits(key, style));
    return true;
}

// The shift flags a key or a mouse report sets; nothing for a reply.
std::optional<std::uint8_t> session::state::shift_bits_of(const input_event& event) const {
    if (const auto* key = std::get_if<key_press>(&event)) {
        return shift_bits(*key, style);
    }
    if (const auto* report = std::get_if<mouse_report>(&event)) {
        return shift_bits(report->modifiers);
    }
    return std::nullopt;
}

// Queues every complete event the reader holds; true when a key or a mouse event was queued.
// The shift flags are one byte for the whole key buffer, so a key held with other modifiers than
// the keys queued before it waits for the next wait: the program reads each key (Shift and an
// arrow beside a plain arrow) with the flags it came with.
bool session::state::queue_keys() {
    bool queued = false;
    while (const input_event* event = reader->peek()) {
        const std::optional<std::uint8_t> bits = shift_bits_of(*event);
        if (queued && bits && *bits != (pc::current().shift_flags & 0x0F)) {
            break;
        }
        const input_event taken = *event;
        reader->pop();
        queued = queue(taken) || queued;
    }
    return queued;
}

bool session::take_input(int timeout) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s_->resize_pipe[0], POLLIN, 0}};
    const int ready = poll(fds, 2, timeout);
    if (ready < 0) {
        if (errno == EINTR) {
            return true;
        }
        throw terminal_closed("cannot wait for the terminal");
    }
    if (ready == 0) {
        return false;
    }
    if ((fds[1].revents & POLLIN) != 0) {
        s_->take_resize();
        present();
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !s_->reader->read(STDIN_FILENO)) {
        throw terminal_closed("the terminal has closed");
    }
    return true;
}

void session::wait_for_keys() {
    if (s_->restored) {
        throw terminal_closed("the terminal is no longer in use");
    }
    present();
    // A lone Esc may begin a longer sequence: the reader's wait time lets the rest come. The
    // wait also ends on a key the session queued itself, after a resize.
    while (!s_->queue_keys() && pc::current().key_buffer.empty()) {
        if (!take_input(s_->reader->wait_time())) {
            s_->reader->expire();
        }
    }
}

void session::take_keys() {
    if (s_->restored) {
        throw terminal_closed("the terminal is no longer in use");
    }
    present();
    if (!take_input(0) && s_->reader->wait_time() >= 0 && !take_input(s_->reader->wait_time())) {
        s_->reader->expire();
    }
    s_->queue_keys();
}

void session::restore() {
    if (s_->restored) {
        return;
    }
    s_->restored = true;
    if (s_->screen) {
        // Sent even where the terminal may show them already: how it stood before is unknown.
        s_->screen->send(s_->leave + (s_->mouse_on ? mouse_reporting_off : ""));
        s_->screen.reset();
    }
    pc::set_mouse_host(nullptr);
    s_->reader.reset();
    if (s_->out >= 0) {
        close(s_->out);
        s_->out = -1;
    }
    remove_signal_handlers();
    // Once the modes are off, input not yet read is dropped, always and not only after mouse
    // reporting: it was sent for the program's screen in its modes (a button's release, an
    // application-keypad arrow), and the shell would echo it as text.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &s_->saved);
    if (active == this) {
        active = nullptr;
    }
}

} // namespace b800::term
