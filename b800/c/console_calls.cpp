// The runtime's console and BIOS keyboard calls for C programs.
#include <cstdint>

#include "b800/c/bios.h"
#include "b800/c/conio.h"
#include "b800/pc/bios.h"
#include "b800/pc/console.h"
#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"

int getch() {
    return b800::getch();
}

int ungetch(int c) {
    return b800::ungetch(c);
}

int kbhit() {
    b800::pc::machine& m = b800::pc::current();
    const auto pending = [&m] {
        return m.ungetch_char >= 0 || m.getch_pending >= 0 || !m.key_buffer.empty();
    };
    // Keys reach the BIOS buffer only when the host is asked for them: the terminal looks
    // without waiting; a headless machine has no input but what its test queues, so there the
    // question goes to the test, as a key wait does.
    if (!pending() && !b800::pc::poll_input()) {
        b800::pc::wait_for_input("kbhit");
    }
    return pending() ? 1 : 0;
}

int cputs(const char* s) {
    return b800::cputs(s);
}

int putch(int c) {
    const char text[2] = {static_cast<char>(c), '\0'};
    b800::cputs(text);
    return c & 0xFF;
}

int bioskey(int cmd) {
    b800::registers r;
    r.set_ah(static_cast<std::uint8_t>(cmd));
    b800::int16(r);
    return cmd == 2 ? r.al() : r.ax;
}
