#pragma once
// Internal geometry of the active region and its cells in scr.buffer.
#include <algorithm>
#include <cstddef>

#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"

namespace b800::detail {

inline int region_width() {
    return scr.right - scr.left + 1;
}
inline int region_height() {
    return scr.bottom - scr.top + 1;
}
inline int clamp_column(int c) {
    return std::clamp<int>(c, scr.left, scr.right);
}
inline int clamp_row(int r) {
    return std::clamp<int>(r, scr.top, scr.bottom);
}

// Ends the program with one line on standard error when the screen has not been started:
// without init_qwrite there is no cell buffer to draw into.
void require_screen();

// The cell of absolute column c and row r (1-based) in scr.buffer.
inline std::uint8_t* cell_at(int c, int r) {
    require_screen();
    return scr.buffer + pc::cell_offset(c, r, scr.columns);
}

// Row chunks are built in a fixed work area; wider runs go out in several copies.
inline constexpr int chunk_cells = 256;

} // namespace b800::detail
