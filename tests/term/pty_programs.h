#pragma once
// Small programs that the pseudo-terminal tests run under the terminal backend.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "b800/pc/bios.h"
#include "b800/pc/far.h"
#include "b800/pc/machine.h"
#include "b800/term/terminal.h"

namespace b800::test {

inline void put_cell(int col, int row, std::uint8_t ch, std::uint8_t attr,
                     std::uint16_t segment = pc::colour_segment) {
    std::uint8_t* cell = MK_FP(segment, static_cast<std::uint16_t>(((row - 1) * 80 + col - 1) * 2));
    cell[0] = ch;
    cell[1] = attr;
}

inline void put_text(int col, int row, const char* text, std::uint8_t attr,
                     std::uint16_t segment = pc::colour_segment) {
    for (int i = 0; text[i] != '\0'; ++i) {
        put_cell(col + i, row, static_cast<std::uint8_t>(text[i]), attr, segment);
    }
}

inline std::uint16_t read_key() {
    registers r;
    r.set_ah(0x00);
    int16(r);
    return r.ax;
}

inline void set_cursor(int col, int row, std::uint8_t start, std::uint8_t end) {
    registers r;
    r.set_ah(0x02);
    r.set_dh(static_cast<std::uint8_t>(row - 1));
    r.set_dl(static_cast<std::uint8_t>(col - 1));
    int10(r);
    r.set_ah(0x01);
    r.set_ch(start);
    r.set_cl(end);
    int10(r);
}

inline void set_mode(int mode) {
    registers r;
    r.set_ah(0x00);
    r.set_al(static_cast<std::uint8_t>(mode));
    int10(r);
}

// Runs `program` under the terminal backend on a fresh machine, as a program's main would.
inline int run_on_terminal(const std::function<int()>& program) {
    pc::start();
    return term::run("b800test", program);
}

// Reads keys until Ctrl-Q, showing each one's code in row 1 as "NNN XXXX" (count and hex code)
// and the shift flags in row 2.
inline int echo_keys() {
    put_text(1, 1, "ready", 0x07);
    for (int n = 1;; ++n) {
        const std::uint16_t code = read_key();
        char text[32];
        std::snprintf(text, sizeof text, "%03d %04X", n, code);
        put_text(1, 1, text, 0x07);
        std::snprintf(text, sizeof text, "%02X", pc::current().shift_flags);
        put_text(1, 2, text, 0x07);
        if (code == 0x1011) {
            return 0;
        }
    }
}

} // namespace b800::test
