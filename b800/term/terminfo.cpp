#include "b800/term/terminfo_internal.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "b800/pc/vga_colours.h"

#include <curses.h>
#include <term.h> // last: it defines a macro named after every capability

namespace b800::term {

namespace {
constexpr int direct_colours = 0x1000000;

// A loaded terminfo description, current for the library while it lives; the one current
// before comes back after it.
class loaded_description {
  public:
    // cur_term is saved before setupterm replaces it. Passing `error` makes setupterm return on
    // failure; with a null pointer it would print a message and exit the program.
    explicit loaded_description(const std::string& name) : previous_(cur_term) {
        int error = 0;
        loaded_ = setupterm(name.c_str(), STDOUT_FILENO, &error) == OK;
        if (!loaded_) {
            set_curterm(previous_);
        }
    }
    ~loaded_description() {
        if (loaded_) {
            // set_curterm returns the entry that was current until now, which is this object's
            // own, so it is freed only after the previous one is back. Nested objects must
            // therefore die in reverse order of creation.
            del_curterm(set_curterm(previous_));
        }
    }
    loaded_description(const loaded_description&) = delete;
    loaded_description& operator=(const loaded_description&) = delete;

    bool loaded() const { return loaded_; }

  private:
    TERMINAL* previous_;
    bool loaded_ = false;
};

// Padding ("$<5>") is for terminals on serial lines; over a pty it is only bytes.
std::string without_padding(const char* s) {
    std::string out;
    for (; *s != '\0'; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            const char* end = std::strchr(s, '>');
            if (end != nullptr) {
                // The loop's ++s then steps over the '>'. A "$<" with no '>' after it is kept as
                // ordinary text.
                s = end;
                continue;
            }
        }
        out += *s;
    }
    return out;
}

// The capability's string in the current description, or nullptr when it has none.
const char* raw_string(const char* cap) {
    char* s = tigetstr(cap);
    // tigetstr answers null for a capability the entry lacks and (char*)-1 for a name that is no
    // string capability; both become nullptr here.
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

std::string string_of(const char* cap) {
    const char* s = raw_string(cap);
    return s != nullptr ? without_padding(s) : std::string();
}

std::string formatted(const char* cap, int a, int b = 0) {
    const char* s = raw_string(cap);
    if (s == nullptr) {
        return {};
    }
    // tiparm returns a buffer the library reuses, so the result is copied into a string at once. A
    // capability with a single parameter ignores `b`.
    const char* out = tiparm(s, a, b);
    return out != nullptr ? without_padding(out) : std::string();
}

bool flag_of(const char* cap) {
    return tigetflag(cap) > 0;
}

bool announces_direct_colour(const char* colorterm) {
    return colorterm != nullptr &&
           (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

bool is_set(const char* variable) {
    return variable != nullptr && *variable != '\0';
}

bool starts_with(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

multiplexer multiplexer_of(const terminal_environment& env) {
    if (is_set(env.sty)) {
        return multiplexer::screen;
    }
    return is_set(env.tmux) ? multiplexer::tmux : multiplexer::none;
}

// The descriptions that may tell what is drawn, best first.
std::vector<std::string> drawing_descriptions(multiplexer inside, const std::string& term) {
    switch (inside) {
    case multiplexer::tmux:
        return {"tmux-256color", "screen-256color", "screen", term};
    case multiplexer::screen:
        return {"screen-256color", "screen", term};
    case multiplexer::none:
        break;
    }
    return {term};
}

// Whether the terminal drawn on shows 24-bit colour; `colours` is its description's number.
bool draws_direct(multiplexer inside, const std::string& drawn_as, const char* colorterm,
                  int colours) {
    switch (inside) {
    case multiplexer::screen:
        return false; // GNU screen 4 has no 24-bit colour
    case multiplexer::tmux:
        return announces_direct_colour(colorterm); // tmux maps it down to its terminal
    case multiplexer::none:
        break;
    }
    // COLORTERM speaks for the terminal itself, also where its family has no 24-bit description
    // (rxvt-unicode's): the colours are written here, not taken from a description. Not for a
    // terminal that cannot show them whatever COLORTERM was handed down: GNU screen 4, or the
    // Linux console, which maps 24-bit colours to its 16 (its own colours show them exactly).
    const bool never_direct = starts_with(drawn_as, "screen") || starts_with(drawn_as, "linux");
    return colours >= direct_colours ||
           (announces_direct_colour(colorterm) && colours >= 8 && !never_direct);
}

colour_depth depth_of(int colours, palette_choice palette) {
    if (colours >= direct_colours) {
        // Not drawn in 24-bit colour (a multiplexer's last resort): a 24-bit description's
        // setaf takes RGB values beyond the 8 standard colours.
        return colour_depth::eight;
    }
    if (colours >= 256) {
        return palette == palette_choice::exact ? colour_depth::cube : colour_depth::sixteen;
    }
    if (colours >= 16) {
        return colour_depth::sixteen;
    }
    if (colours >= 8) {
        return colour_depth::eight;
    }
    return colour_depth::none;
}

// The colours of the current description, as setaf and setab make them.
void read_palette_colours(terminal_description& d, palette_choice palette) {
    d.depth = depth_of(tigetnum("colors"), palette);
    if (d.depth == colour_depth::none) {
        return;
    }
    for (int pc = 0; pc < 16; ++pc) {
        // With 8 colours a bright colour is its dark one (bold brightens the foreground).
        const int colour = terminal_colour(d.depth == colour_depth::eight ? pc & 7 : pc, d.depth);
        d.foreground[pc] = formatted("setaf", colour);
        d.background[pc] = formatted("setab", colour);
    }
    if (d.depth == colour_depth::cube) {
        for (int entry = 0; entry < 256; ++entry) {
            d.entry_foreground[entry] = formatted("setaf", entry);
            d.entry_background[entry] = formatted("setab", entry);
        }
    }
}

// The colours of the terminal drawn on as the current description `drawn_as`: as the
// description has them (8, 16 or 256), or 24-bit where the terminal is known to show them.
// A description of 8 colours is taken at its word even where a richer sibling exists: the
// terminal behind it may know no other colours, and the user names a richer TERM for one that
// does.
void read_colours(terminal_description& d, const std::string& drawn_as, const char* colorterm,
                  palette_choice palette) {
    if (draws_direct(d.inside, drawn_as, colorterm, tigetnum("colors"))) {
        d.depth = colour_depth::direct;
        for (int colour = 0; colour < 16; ++colour) {
            d.foreground[colour] = direct_colour(38, pc::vga_rgb(colour));
            d.background[colour] = direct_colour(48, pc::vga_rgb(colour));
        }
        return;
    }
    read_palette_colours(d, palette);
}

void read_motion(terminal_description& d) {
    for (int r = 0; r < max_shown_rows; ++r) {
        for (int c = 0; c < pc::max_columns; ++c) {
            d.move_to[r][c] = formatted("cup", r, c);
        }
        d.row[r] = formatted("vpa", r);
        if (r > 0) {
            d.up[r] = formatted("cuu", r);
            d.down[r] = formatted("cud", r);
        }
    }
    for (int c = 0; c < pc::max_columns; ++c) {
        d.column[c] = formatted("hpa", c);
        d.right[c + 1] = formatted("cuf", c + 1);
        d.left[c + 1] = formatted("cub", c + 1);
    }
    for (int n = 2; n <= pc::max_columns; ++n) {
        const std::string a = formatted("rep", 'A', n);
        const std::string b = formatted("rep", 'B', n);
        if (!a.empty() && a[0] == 'A' && b[0] == 'B' &&
            a.compare(1, std::string::npos, b, 1) == 0) {
            d.repeat[n] = a.substr(1);
        }
    }
    // The single forms where the description has them, which are never longer.
    auto counted = [](terminal_description::strings& to, const char* one, const char* many) {
        for (int n = 1; n < max_shown_rows; ++n) {
            to[n] = formatted(many, n);
        }
        if (raw_string(one) != nullptr) {
            to[1] = string_of(one);
        }
    };
    counted(d.scroll_up, "ind", "indn");
    counted(d.scroll_down, "ri", "rin");
    counted(d.insert_rows, "il1", "il");
    counted(d.delete_rows, "dl1", "dl");
    d.line_start = string_of("cr");
    d.right1 = string_of("cuf1");
    d.left1 = string_of("cub1");
    d.up1 = string_of("cuu1");
    d.down1 = string_of("cud1");
    d.home = string_of("home");
}

// What concerns the keys, from TERM's description.
void read_keys(terminal_description& d) {
    const char* mouse = raw_string("kmous");
    // GNU screen holds a lone Esc back until the next key while the program has mouse reporting
    // on, so there the mouse stays off and Esc stays a key.
    d.reports_mouse = mouse != nullptr && *mouse != '\0' && d.inside != multiplexer::screen;
    d.keypad_on = string_of("smkx");
    d.keypad_off = string_of("rmkx");
    for (const key_capability& cap : key_capabilities()) {
        std::string bytes = string_of(cap.name.c_str());
        if (!bytes.empty()) {
            d.keys.push_back({std::move(bytes), cap.key});
        }
    }
}

// What is drawn, from the current description `drawn_as`.
void read_drawing(terminal_description& d, const std::string& drawn_as) {
    d.auto_margins = flag_of("am");
    d.wrap_pending = flag_of("xenl");
    d.erase_in_background =
        flag_of("bce") && d.inside != multiplexer::screen && !starts_with(drawn_as, "screen");
    read_motion(d);
    if (d.inside != multiplexer::none) {
        d.repeat = {}; // tmux repeats only one-byte characters, GNU screen nothing
    }
    d.reset = string_of("sgr0");
    d.bold = string_of("bold");
    d.blink = string_of("blink");
    d.underline = string_of("smul");
    d.reverse = string_of("rev");
    d.invisible = string_of("invis");
    d.clear = string_of("clear");
    d.clear_to_end_of_line = string_of("el");
    d.margins_off = string_of("rmam");
    d.margins_on = string_of("smam");
    d.insert1 = raw_string("ich1") != nullptr ? string_of("ich1") : formatted("ich", 1);
    d.cursor_save = string_of("sc");
    d.cursor_restore = string_of("rc");
    d.saves_attributes = d.cursor_save == "\0337" && d.cursor_restore == "\0338";
    d.line_drawing_chars = string_of("acsc");
    d.line_drawing_on = string_of("smacs");
    d.line_drawing_off = string_of("rmacs");
    d.cursor_hidden = string_of("civis");
    d.cursor_shown = string_of("cnorm");
    d.enter = string_of("smcup");
    d.leave = string_of("rmcup");
    if (raw_string("Sync") != nullptr) {
        d.sync_from_terminfo = true;
        d.sync_begin = formatted("Sync", 1);
        d.sync_end = formatted("Sync", 2);
    }
    if (raw_string("Ss") != nullptr) {
        for (int style = 0; style < static_cast<int>(d.cursor_style.size()); ++style) {
            d.cursor_style[style] = formatted("Ss", style);
        }
    }
}

bool addresses_cursor() {
    return raw_string("cup") != nullptr && !flag_of("hc");
}
} // namespace

// SGR `selector` (38 foreground, 48 background) with 24-bit colour `rgb`; the palette entry of
// exactly that colour instead where there is one (black, white), which is shorter.
std::string direct_colour(int selector, std::uint32_t rgb) {
    const int entry = pc::nearest_fixed_colour(rgb);
    if (pc::fixed_colour_rgb(entry) == rgb) {
        return "\033[" + std::to_string(selector) + ";5;" + std::to_string(entry) + 'm';
    }
    return "\033[" + std::to_string(selector) + ";2;" + std::to_string(rgb >> 16) + ';' +
           std::to_string((rgb >> 8) & 0xFF) + ';' + std::to_string(rgb & 0xFF) + 'm';
}

terminal_description describe_terminal(const terminal_environment& env, palette_choice palette) {
    if (!is_set(env.term)) {
        throw unusable_terminal("TERM is not set; set it to the terminal's type");
    }
    terminal_description d;
    d.name = env.term;
    d.inside = multiplexer_of(env);
    {
        const loaded_description own(d.name);
        if (!own.loaded()) {
            throw unusable_terminal("the terminal type " + d.name + " is unknown here");
        }
        if (!addresses_cursor()) {
            throw unusable_terminal("the terminal type " + d.name +
                                    " cannot place the cursor; a full-screen terminal is needed");
        }
        read_keys(d);
    }
    for (const std::string& name : drawing_descriptions(d.inside, d.name)) {
        const loaded_description drawn(name);
        if (drawn.loaded() && addresses_cursor()) {
            read_drawing(d, name);
            read_colours(d, name, env.colorterm, palette);
            break;
        }
    }
    return d;
}

} // namespace b800::term
