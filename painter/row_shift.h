#pragma once
// The page editor's insert-mode shifts of one row of the page.
namespace b800 {

class painter_page;

// Moves the cells of columns x … width − 1 of row y one column right; the last column's cell
// is lost.
void shift_row_right(painter_page& page, int x, int y);

// Moves the cells of columns x … width − 1 of row y one column left, onto x − 1 … width − 2;
// the last two columns keep what they held. Needs x ≥ 2.
void shift_row_left(painter_page& page, int x, int y);

} // namespace b800
