// A tour of the toolkit: a menu of small demonstrations of every part of it. The help and
// message files are looked for in the current directory, then in the installed data directory.
#include "b800/term/terminal.h"
#include "tour/tour.h"

int main() {
    return b800::term::run("b800tour", b800::tour::run_tour);
}
