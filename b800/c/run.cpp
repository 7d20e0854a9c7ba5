/*
 * Wraps a C function pointer in a callable for the terminal backend.
 */
#include "b800/c.h"
#include "b800/term/terminal.h"

int b800_run(const char* name, int (*program)()) {
    return b800::term::run(name, [program] { return program(); });
}
