#include "b800/pc/bios.h"
#include "b800/pc/far.h"
#include "b800/screen/screen.h"

namespace b800 {

namespace {
constexpr std::uint8_t blink_bit = 0x20; // of the mode-control byte the BIOS keeps at 0040h:0065h
}

void set_blink(int on) {
    registers r;
    r.ax = 0x1003;
    r.set_bl(on != 0 ? 1 : 0);
    int10(r);
}

int what_blink() {
    return (*MK_FP(0x0040, 0x0065) & blink_bit) != 0 ? 1 : 0;
}

} // namespace b800
