#include "b800/term/curses_screen_internal.h"

#include <curses.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <vector>

#include <term.h> // last: it defines macros named after every capability

namespace b800::term {

namespace {
constexpr int direct_colours = 0x1000000;
// Combinations the backend uses at most: 16 foregrounds on 8 backgrounds.
constexpr int pairs_needed = 128;

// The colours of terminal description `name`, or -1 when there is none.
int colours_of(const std::string& name) {
    int error = 0;
    if (setupterm(name.c_str(), -1, &error) != OK) {
        return -1;
    }
    const int colours = tigetnum("colors");
    del_curterm(cur_term);
    return colours;
}

bool announces_direct_colour(const char* colorterm) {
    return colorterm != nullptr &&
           (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

// The first of: a direct-colour description (when announced), the terminal's own when it has
// 16 colours, its 256-colour description, and its own.
std::string best_description(const std::string& term, const char* colorterm) {
    const std::string family = term.substr(0, term.find('-'));
    if (announces_direct_colour(colorterm)) {
        // xterm's older form (38:2:r:g:b) is the one most terminals and emulators read.
        const std::string direct = family == "xterm" ? "xterm-direct2" : family + "-direct";
        if (colours_of(direct) >= direct_colours) {
            return direct;
        }
    }
    if (colours_of(term) >= 16) {
        return term;
    }
    const std::string wide = term + "-256color";
    if (colours_of(wide) >= 256) {
        return wide;
    }
    return term;
}

std::string* collected = nullptr;
int collect(int c) {
    collected->push_back(static_cast<char>(c));
    return c;
}

std::FILE* sending_to = nullptr;
int send_char(int c) {
    return std::fputc(c, sending_to);
}

const char* string_capability(const char* cap) {
    char* s = tigetstr(cap);
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

colour_depth depth_of(int colours) {
    if (colours >= direct_colours) {
        return colour_depth::direct;
    }
    if (colours >= 16) {
        return colour_depth::sixteen;
    }
    if (colours >= 8) {
        return colour_depth::eight;
    }
    return colour_depth::none;
}
// The page is drawn with Unicode glyphs, never with the terminal's alternate character set, so
// the character-set reset that some descriptions put in front of their attribute reset is only
// bytes after every update. It is cut from the loaded description, in place, since that is the
// copy the library writes from.
void drop_charset_reset_from_sgr0() {
    static constexpr char charset_reset[] = "\033(B";
    constexpr std::size_t length = sizeof charset_reset - 1;
    char* reset = tigetstr(const_cast<char*>("sgr0"));
    if (reset != nullptr && reset != reinterpret_cast<char*>(-1) &&
        std::strncmp(reset, charset_reset, length) == 0 && reset[length] != '\0') {
        std::memmove(reset, reset + length, std::strlen(reset + length) + 1);
    }
}

} // namespace

void use_utf8_locale() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

curses_screen open_curses(const char* term, const char* colorterm, std::FILE* out, std::FILE* in) {
    curses_screen opened;
    const std::string name = term != nullptr && *term != '\0' ? term : "dumb";
    opened.description = best_description(name, colorterm);
    std::vector<char> writable(opened.description.begin(), opened.description.end());
    writable.push_back('\0');
    opened.handle = newterm(writable.data(), out, in);
    opened.out = out;
    if (opened.handle == nullptr) {
        return opened;
    }
    drop_charset_reset_from_sgr0();
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    typeahead(-1);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    if (has_colors() && start_color() == OK) {
        use_default_colors(); // pair 0, used outside the page, is the terminal's own colours
        opened.depth = depth_of(COLORS);
        opened.pairs = COLOR_PAIRS - 1 < pairs_needed ? COLOR_PAIRS - 1 : pairs_needed;
    }
    return opened;
}

void close_curses(curses_screen& screen) {
    if (screen.handle == nullptr) {
        return;
    }
    endwin();
    delscreen(screen.handle);
    screen.handle = nullptr;
}

void send_sequence(const curses_screen& screen, const char* sequence) {
    sending_to = screen.out;
    tputs(sequence, 1, send_char);
    std::fflush(screen.out);
    sending_to = nullptr;
}

std::string leave_sequence(int cursor_style) {
    std::string bytes;
    collected = &bytes;
    for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        if (const char* s = string_capability(cap)) {
            tputs(s, 1, collect);
        }
    }
    if (const char* style = string_capability("Ss")) {
        tputs(tiparm(style, cursor_style), 1, collect);
    }
    collected = nullptr;
    return bytes;
}

} // namespace b800::term
