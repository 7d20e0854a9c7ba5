#pragma once
// Showing the text of a one-row editor, and where a click in it puts the cursor.
#include <optional>

#include "b800/input/mouse.h"

namespace b800::detail {

// Rewrites row 1 of the window with `text` and puts the cursor at `column` (1-based), composed
// off-screen so that the row changes at once.
void redraw_edit_row(const char* text, int column);

// The column of row 1 of the active region that a press of the left button lands on.
std::optional<int> clicked_edit_column(const mouse_action& a);

} // namespace b800::detail
