#pragma once
// The page editor's insert-mode shifts of one row of the colour text memory (B800h:0000h,
// 80 cells a row). They copy cells straight in that memory, past the screen state.

namespace b800 {

// Moves the cells of columns x … 79 of row y one column right; column 80's cell is lost.
void shift_row_right(int x, int y);

// Moves the cells of columns x … 79 of row y one column left, onto x − 1 … 78; columns 79 and
// 80 keep what they held. Needs x ≥ 2.
void shift_row_left(int x, int y);

} // namespace b800
