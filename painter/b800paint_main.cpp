#include "b800/term/terminal.h"
#include "painter/program_entry.h"

int main() {
    return b800::term::run("b800paint", &b800::main);
}
