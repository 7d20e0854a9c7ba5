#pragma once
// The terminal backend: shows the current machine's display page in the terminal and feeds
// the BIOS key buffer from the terminal's keys.
#include <functional>
#include <string>

namespace b800::term {

// Runs `program` on the terminal that standard input and output are. When they are not one
// terminal, prints "<name>: needs a terminal" on standard error and returns 1 without running
// it. The terminal is restored on every way out: return, exit, and fatal signals. `program` is
// any callable returning the exit status: a function, or a lambda with its captures.
//
// B800_MODE in the environment puts the machine into a larger text mode before `program` runs:
// a size such as "80x50" or "132x60", or "auto", the largest of the PC's sizes the terminal
// holds. A size the PC lacks prints "<name>: B800_MODE=… is no text mode of this PC; it has …"
// and returns 1. A terminal as wide as the mode and at most two rows shorter than it shows the
// mode's rows around the cursor; a smaller one is asked for a larger window. Under
// "auto" each resize of the terminal chooses again (the mode the machine had when none fits):
// a mode of another size is set as at start, and key code 0 is queued so that the program's
// key wait ends; screen_size_changed() then tells the program to start its screen again.
int run(const char* name, const std::function<int()>& program);

// What a program asks of run() besides B800_MODE.
struct run_options {
    // A mode in B800_MODE's words ("80x50", "auto"); when not empty it is taken instead of
    // B800_MODE, and a size the PC lacks is refused as "<name>: --mode … is no text mode …".
    std::string mode;
    // Rows of the terminal that "auto" leaves below the mode, for a row the program shows
    // there (a status line).
    int rows_kept = 0;
};

// As run() above, with the mode asked for by `options`.
int run(const char* name, const run_options& options, const std::function<int()>& program);

// `write` runs once when a program under run() dies: a fatal signal (SIGHUP, SIGTERM, SIGINT
// sent by kill, a crash), std::terminate, a sanitizer's report, an exit from inside the
// program, a lost terminal or an error thrown out of it. It runs after the terminal is
// restored and must use only async-signal-safe calls. A program uses it to keep its unsaved
// work.
void set_last_words(void (*write)());

} // namespace b800::term
