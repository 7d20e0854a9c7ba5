#include "painter/program_entry.h"
#include "term/terminal.h"

int main() {
    return b800::term::run("b800paint", &b800::main);
}
