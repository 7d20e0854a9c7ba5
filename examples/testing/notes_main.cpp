// Notes on the terminal.
#include "b800/term/terminal.h"
#include "notes.h"

int main() {
    return b800::term::run("notes", [] {
        notes::run();
        return 0;
    });
}
