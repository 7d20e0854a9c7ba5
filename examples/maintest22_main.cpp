// The file and directory picker, once, for every file ("*.*").
#include "b800/term/terminal.h"
#include "examples/maintest22.h"

int main() {
    return b800::term::run("maintest22", [] {
        b800::maintest22();
        return 0;
    });
}
