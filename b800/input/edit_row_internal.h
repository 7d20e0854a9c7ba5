#pragma once
// Showing the text of a one-row editor.
namespace b800::detail {

// Rewrites row 1 of the window with `text` and puts the cursor at `column` (1-based), composed
// off-screen so that the row changes at once.
void redraw_edit_row(const char* text, int column);

} // namespace b800::detail
