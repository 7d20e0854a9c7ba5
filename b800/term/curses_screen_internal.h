#pragma once
// Opening ncurses on a terminal, with the terminal description that shows the most colours.
#include <cstdio>
#include <string>

#include "b800/term/colours_internal.h"

struct screen; // ncurses' SCREEN

namespace b800::term {

struct curses_screen {
    ::screen* handle = nullptr; // nullptr when no description could be opened
    std::FILE* out = nullptr;   // the stream ncurses writes to
    std::string description;    // terminfo name in use
    colour_depth depth = colour_depth::none;
    int pairs = 0; // colour pairs that may be defined: 1 … pairs
};

// Makes the character type UTF-8 (the user's locale when it is, else C.UTF-8), which wide
// output through ncurses needs.
void use_utf8_locale();

// Opens ncurses for the terminal named `term` on `out` and `in` and sets it up for the
// backend: raw input, no echo, keypad mode, colours started, no typeahead checks. When
// `colorterm` announces 24-bit colour and a direct-colour description of the terminal exists,
// that one is used; a terminal of 8 colours whose 256-colour description exists (xterm, screen,
// tmux) is driven by that one, so the 16 colours come out.
curses_screen open_curses(const char* term, const char* colorterm, std::FILE* out, std::FILE* in);

// Ends ncurses on the screen (its terminal modes left, as endwin does) and frees it.
void close_curses(curses_screen& screen);

// Writes `sequence` (terminfo padding honoured) to the screen's stream, after everything ncurses
// has output so far.
void send_sequence(const curses_screen& screen, const char* sequence);

// The bytes that leave the modes ncurses set on the current screen's terminal: attributes,
// cursor visibility, keypad mode, the alternate screen; and the cursor shape back to
// DECSCUSR style `cursor_style` where the terminal has one.
std::string leave_sequence(int cursor_style);

} // namespace b800::term
