/*
 * Reads keys by two routes: get_key uses getch, the others INT 16h, with scan_key doing the
 * waiting for scan_xkey and read_key_code.
 */
#include "b800/input/keyboard.h"

#include "b800/pc/bios.h"
#include "b800/pc/console.h"

namespace b800 {

void get_key(char* ch, char* ext) {
    *ch = static_cast<char>(getch());
    // A zero first byte marks an extended key, whose scan code takes a second getch.
    if (*ch == 0) {
        *ext = static_cast<char>(getch());
    }
}

void scan_key(char* ch, unsigned int* scancode) {
    registers r;
    r.set_ah(0x00);
    int16(r);
    *scancode = r.ax;
    *ch = static_cast<char>(r.al());
}

void scan_xkey(char* ch, unsigned int* scancode, char* extended) {
    scan_key(ch, scancode);
    registers r;
    r.set_ah(0x02);
    int16(r);
    *extended = static_cast<char>(r.al());
}

std::uint16_t read_key_code() {
    char ch = 0;
    unsigned int code = 0;
    scan_key(&ch, &code);
    return static_cast<std::uint16_t>(code);
}

} // namespace b800
