#pragma once
// What the terminal can do and the strings that do it, read once from terminfo descriptions
// when the session starts. Every parameterised string the backend sends is formatted here, in
// advance, so that drawing never runs the terminfo interpreter.
//
// TERM names a description, not the terminal behind it. Inside tmux or GNU screen (TMUX, STY
// set) the terminal is the multiplexer whatever TERM says, so everything drawn (motion, erase,
// attributes, colours, margins, cursor, alternate screen, synchronized output) comes from the
// multiplexer's own description; what concerns the keys (keypad mode, the mouse key) stays
// TERM's, as the key reader decodes TERM's key strings.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/term/colours_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/terminfo_keys_internal.h"

namespace b800::term {

// The terminal cannot show the page: unset or unknown TERM, or no cursor addressing.
struct unusable_terminal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The multiplexer the program runs in, or none.
enum class multiplexer { none, tmux, screen };

// What the environment says about the terminal; null where a variable is not set.
struct terminal_environment {
    const char* term = nullptr;      // TERM
    const char* colorterm = nullptr; // COLORTERM
    const char* tmux = nullptr;      // TMUX: set inside tmux
    const char* sty = nullptr;       // STY: set inside GNU screen
};

struct terminal_description {
    static constexpr std::size_t across = pc::max_columns;

    std::string name; // TERM
    multiplexer inside = multiplexer::none;
    colour_depth depth = colour_depth::none;
    bool auto_margins = false; // am: writing the last column wraps
    bool wrap_pending = false; // xenl: ... only when the next character comes
    // Erased cells take the current background (bce), where that is known to hold: never in
    // GNU screen, which erases in the default colours unless told otherwise, whatever the
    // description says.
    bool erase_in_background = false;
    bool sync_from_terminfo = false; // the description has synchronized output (Sync)
    bool reports_mouse = false;      // the description has a mouse key (kmous)

    // Strings without parameters; empty when the terminal has none.
    std::string reset; // sgr0, as the description has it
    std::string bold, blink, underline, reverse, invisible;
    std::string line_start, right1, left1, up1, down1, home;
    std::string clear, clear_to_end_of_line;
    std::string margins_off, margins_on; // rmam, smam
    std::string insert1;                 // ich1 (or ich with 1)
    std::string cursor_hidden, cursor_shown;
    // acsc, smacs, rmacs: the line-drawing set, as pairs of VT100's letter and the terminal's
    // character, and the strings that switch to it and back.
    std::string line_drawing_chars, line_drawing_on, line_drawing_off;
    // sc, rc: save and restore the cursor. As DECSC and DECRC (ESC 7, ESC 8) they save and
    // restore the attributes in force too (saves_attributes).
    std::string cursor_save, cursor_restore;
    bool saves_attributes = false;
    std::string enter, leave;          // smcup, rmcup: the alternate screen
    std::string keypad_on, keypad_off; // smkx, rmkx
    std::string sync_begin, sync_end;  // Sync with 1 and 2

    // Parameterised strings, formatted for every value the largest page needs; empty when
    // missing.
    using strings = std::vector<std::string>;
    std::vector<strings> move_to = std::vector<strings>(max_shown_rows, strings(across)); // cup
    strings column = strings(across);                                                     // hpa
    strings row = strings(max_shown_rows);                                                // vpa
    strings right = strings(across + 1), left = strings(across + 1);      // cuf, cub
    strings up = strings(max_shown_rows), down = strings(max_shown_rows); // cuu, cud
    // Scrolling: the screen up one row at its bottom (ind) or n rows (indn), down at its top
    // (ri, rin); rows inserted (il1, il) and deleted (dl1, dl) at the cursor's row. Index n.
    strings scroll_up = strings(max_shown_rows), scroll_down = strings(max_shown_rows);
    strings insert_rows = strings(max_shown_rows), delete_rows = strings(max_shown_rows);
    // What follows a character in rep (repeat it n times) for n = 2 … 132, where rep writes the
    // character and then a count that repeats it: after any glyph, repeat[n] shows it n times.
    // Many terminals borrow a description with rep and repeat only one-byte characters, or
    // nothing, so the encoder uses it only once the terminal is known to repeat any character;
    // empty inside a multiplexer, which never does.
    strings repeat = strings(across + 1);
    // Each PC colour as setaf and setab make it, or with 24-bit colour as SGR 38;2;R;G;B and
    // 48;2;R;G;B: the form with semicolons, which every terminal with 24-bit colour reads (the
    // shorter 38;5;N and 48;5;N for a colour that is exactly palette entry N).
    std::array<std::string, 16> foreground{}, background{};
    // With 256 colours, setaf and setab of every palette entry, for colours the adapter's
    // palette makes that are none of the 16.
    std::array<std::string, 256> entry_foreground{}, entry_background{};
    std::array<std::string, 7> cursor_style{}; // Ss 0 … 6

    // The sequences the terminal's keys send, as its description names them (key_capabilities).
    std::vector<key_string> keys;
};

// How the user wants 256-colour terminals to show the 16 PC colours.
enum class palette_choice {
    exact, // the entries of the colour cube and grey ramp nearest to the VGA colours
    theme, // the terminal's own first 16 colours, whatever its theme makes of them
};

// The description of the terminal `env` names. Drawing follows TERM's description, or inside
// a multiplexer its own: tmux-256color for tmux, screen-256color for GNU screen (each falling
// back to screen-256color, screen, and last TERM's, where missing); STY wins when both are set,
// GNU screen being the one that can do less. Colours are 24-bit where COLORTERM announces them
// and the terminal is known to have them (its family has a 24-bit description; tmux, which maps
// them down to its terminal itself; never GNU screen), or where TERM's own description is a
// 24-bit one outside a multiplexer; else the description's own 8, 16 or 256 colours. Throws
// unusable_terminal, saying why, when TERM is unset, unknown, or cannot address the cursor.
terminal_description describe_terminal(const terminal_environment& env, palette_choice palette);

// SGR `selector` (38 foreground, 48 background) with 24-bit colour `rgb` (0xRRGGBB); the
// palette entry of exactly that colour instead where there is one (black, white), which is
// shorter.
std::string direct_colour(int selector, std::uint32_t rgb);

} // namespace b800::term
