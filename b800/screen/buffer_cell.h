#pragma once
// Where a cell lies in scr.buffer: the cell of absolute column c, row r (1-based) starts at
// byte ((r − 1) × scr.columns + c − 1) × 2, its character before its attribute. For code that
// copies rows of cells between the buffer and memory of its own (the window manager's save
// buffers) with move_scr_mem.
#include <cstdint>

#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"

namespace b800 {

// Ends the program with one line on standard error when the screen has not been started:
// without init_qwrite there is no cell buffer to draw into.
void require_screen();

// The cell of absolute column c and row r in scr.buffer; ends the program as require_screen
// does before init_qwrite.
inline std::uint8_t* buffer_cell(int c, int r) {
    require_screen();
    return scr.buffer + pc::cell_offset(c, r, scr.columns);
}

} // namespace b800
