// Uses the installed toolkit: starts a machine and writes a cell through far memory.
#include <cstdio>

#include "b800/pc/far.h"
#include "b800/pc/machine.h"

int main() {
    b800::pc::start();
    b800::MK_FP(0xB800, 0)[0] = 'A';
    bool ok = b800::pc::current().text_memory(0xB800)[0] == 'A';
    std::puts(ok ? "b800 consumer ok" : "b800 consumer failed");
    return ok ? 0 : 1;
}
