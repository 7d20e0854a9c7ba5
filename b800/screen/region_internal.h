#pragma once
// Internal geometry of the active region and its cells in scr.buffer.
#include <algorithm>
#include <cstddef>

#include "b800/pc/text_page.h"
#include "b800/screen/buffer_cell.h"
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

// Row chunks are built in a fixed work area; wider runs go out in several copies.
inline constexpr int chunk_cells = 256;

} // namespace b800::detail
