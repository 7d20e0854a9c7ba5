#pragma once
// Setting the active region directly, for routines that write within it.
#include <cstdint>

#include "b800/screen/screen.h"

namespace b800::test {

// Makes the active region columns left..right, rows top..bottom, as an open window would.
inline void set_region(int left, int top, int right, int bottom, std::uint8_t fill = 0x07) {
    scr.active = 3;
    w[3] = window_structure{};
    w[3].left = static_cast<std::int16_t>(left);
    w[3].right = static_cast<std::int16_t>(right);
    w[3].top = static_cast<std::int16_t>(top);
    w[3].bottom = static_cast<std::int16_t>(bottom);
    w[3].attribute = fill;
    update_margins();
}

} // namespace b800::test
