#pragma once
// Putting the terminal back when the program dies of a signal or is suspended, and noticing
// window resizes.
#include <termios.h>

#include <string>

namespace b800::term {

// Remembers what puts the terminal back without any library: `bytes` to write to standard
// output and the terminal settings to restore on standard input. Then the fatal signals
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals) restore the terminal and end the
// program with the signal's default action, and SIGWINCH writes `resize_byte` to `resize_fd`.
// std::terminate and a sanitizer's death restore the terminal the same way. SIGTSTP restores it
// and stops the program; SIGCONT puts back the `raw` settings and writes `continue_byte`, for the
// session to enter its screen again and repaint it all.
void install_signal_handlers(const std::string& bytes, const termios& settings, const termios& raw,
                             int resize_fd);
inline constexpr char resize_byte = 'w';
inline constexpr char continue_byte = 'c';

// Runs what set_last_words registered, once; for every death and for a lost terminal.
void say_last_words();

// Puts the previous signal actions back.
void remove_signal_handlers();

} // namespace b800::term
