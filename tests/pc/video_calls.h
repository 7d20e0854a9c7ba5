#pragma once
// A machine started on an adapter and mode, and INT 10h called with the registers a test sets.
#include <cstdint>

#include "b800/pc/bios.h"
#include "b800/pc/machine.h"

namespace b800::test {

inline pc::machine& start_on(pc::adapter_kind kind, int mode = 3, bool shadow = false) {
    pc::machine_config config;
    config.adapter = kind;
    config.start_mode = mode;
    config.shadow_buffer = shadow;
    return pc::start(config);
}

inline registers call10(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                        std::uint16_t dx = 0) {
    registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    int10(r);
    return r;
}

} // namespace b800::test
