#pragma once
// The page editor: the whole 80 × 25 colour text page is painted cell by cell.

namespace b800 {

// Sets up the screen, runs the editing loop until Esc, then clears the screen. Returns 0.
int create_page();

} // namespace b800
