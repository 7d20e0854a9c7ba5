#pragma once
// What the terminal can do and the strings that do it, read once from its terminfo description
// when the session starts. Every parameterised string the backend sends is formatted here, in
// advance, so that drawing never runs the terminfo interpreter.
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

struct terminal_description {
    std::string name; // TERM
    colour_depth depth = colour_depth::none;
    bool auto_margins = false;        // am: writing the last column wraps
    bool wrap_pending = false;        // xenl: ... only when the next character comes
    bool erase_in_background = false; // bce: erased cells take the current background
    bool sync_from_terminfo = false;  // the description has synchronized output (Sync)
    bool reports_mouse = false;       // the description has a mouse key (kmous)

    // Strings without parameters; empty when the terminal has none.
    std::string reset; // sgr0, as the description has it
    std::string bold, blink, underline, reverse, invisible;
    std::string line_start, right1, left1, up1, down1, home;
    std::string clear, clear_to_end_of_line;
    std::string margins_off, margins_on; // rmam, smam
    std::string insert1;                 // ich1 (or ich with 1)
    std::string cursor_hidden, cursor_shown;
    std::string enter, leave;          // smcup, rmcup: the alternate screen
    std::string keypad_on, keypad_off; // smkx, rmkx
    std::string sync_begin, sync_end;  // Sync with 1 and 2

    // Parameterised strings, formatted for every value the page needs; empty when missing.
    std::array<std::array<std::string, page_columns>, shown_rows> move_to{}; // cup
    std::array<std::string, page_columns> column{};                          // hpa
    std::array<std::string, shown_rows> row{};                               // vpa
    std::array<std::string, page_columns + 1> right{}, left{};               // cuf, cub
    std::array<std::string, shown_rows> up{}, down{};                        // cuu, cud
    // What follows a character in rep (repeat it n times) for n = 2 … 80, where rep writes the
    // character and then a count that repeats it: after any glyph, repeat[n] shows it n times.
    std::array<std::string, page_columns + 1> repeat{};
    std::array<std::string, 16> foreground{}, background{}; // setaf, setab of each PC colour
    std::array<std::string, 7> cursor_style{};              // Ss 0 … 6

    // The sequences the terminal's keys send, as its description names them (key_capabilities).
    std::vector<key_string> keys;
};

// How the user wants 256-colour terminals to show the 16 PC colours.
enum class palette_choice {
    exact, // the entries of the colour cube and grey ramp nearest to the VGA colours
    theme, // the terminal's own first 16 colours, whatever its theme makes of them
};

// The description of terminal `term` (the TERM value). Colours come from the richest related
// description: a 24-bit one when `colorterm` (COLORTERM) announces 24-bit colour, a
// 256-colour one for a terminal of 8 colours that has one (xterm, screen); everything else
// from the terminal's own. Throws unusable_terminal, saying why, when `term` is unset, unknown,
// or cannot address the cursor.
terminal_description describe_terminal(const char* term, const char* colorterm,
                                       palette_choice palette);

} // namespace b800::term
