/*
 * Serves character input and string output from state on the current machine, a read taking the
 * pushed-back character first, then the second half of an extended key, and only then the key
 * buffer.
 */
#include "b800/pc/console.h"

#include "b800/pc/bios.h"
#include "b800/pc/machine.h"

namespace b800 {

int getch() {
    pc::machine& m = pc::current();
    if (m.ungetch_char >= 0) {
        int c = m.ungetch_char;
        m.ungetch_char = -1;
        return c;
    }
    if (m.getch_pending >= 0) {
        int c = m.getch_pending;
        m.getch_pending = -1;
        return c;
    }
    while (m.key_buffer.empty()) {
        m.key_wait("getch");
    }
    std::uint16_t code = m.key_buffer.front();
    m.key_buffer.pop_front();
    int ch = code & 0xFF;
    if (ch == 0) {
        // Key code 4B00h returns 0 now and leaves 4Bh for the next call.
        m.getch_pending = code >> 8;
    }
    return ch;
}

int ungetch(int c) {
    pc::machine& m = pc::current();
    if (m.ungetch_char >= 0 || c < 0) {
        return -1;
    }
    // Masked to 0-255, so a stored character is never mistaken for the negative empty mark.
    m.ungetch_char = c & 0xFF;
    return m.ungetch_char;
}

int cputs(const char* s) {
    pc::machine& m = pc::current();
    int last = 0;
    for (; s != nullptr && *s != '\0'; ++s) {
        registers r;
        r.set_ah(0x0E);
        r.set_al(static_cast<std::uint8_t>(*s));
        r.set_bh(static_cast<std::uint8_t>(m.active_page));
        int10(r);
        last = static_cast<std::uint8_t>(*s);
    }
    return last;
}

} // namespace b800
