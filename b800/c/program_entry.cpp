// The main of a C program linked with the C library: <b800/c.h> renamed the program's own
// main to b800_main, which runs here on the terminal backend with the arguments it was given.
// Kept apart from the library's routines, so that a test links the program without this main
// and runs b800_main on a headless machine.
#include <cstring>

#include "b800/term/terminal.h"

// The program's main as it was written: with argc and argv, or with none (the extra
// arguments are then not read, as the C runtime's own start-up does for any main).
extern "C" int b800_main(int argc, char** argv);

int main(int argc, char** argv) {
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    const char* name = argc == 0 ? "program" : slash != nullptr ? slash + 1 : argv[0];
    return b800::term::run(name, [argc, argv] { return b800_main(argc, argv); });
}
