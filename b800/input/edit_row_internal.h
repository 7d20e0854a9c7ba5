#pragma once
// The one-row editor that getxs and getfield share: its keys and clicks, how it shows its
// text, and where a click in it puts the cursor.
#include <cstdint>
#include <optional>

#include "b800/input/mouse.h"

namespace b800::detail {

// Rewrites row 1 of the window with `text` and puts the cursor at `column` (1-based), composed
// off-screen so that the row changes at once.
void redraw_edit_row(const char* text, int column);

// The column of row 1 of the active region that a press of the left button lands on.
std::optional<int> clicked_edit_column(const mouse_action& a);

// Edits `text`, which has room for `limit` characters, in row 1 of the active window: Left,
// Right, Home and End move the cursor, Ins switches insert mode (the cursor a block), Backspace
// erases to the left, a printable character overwrites or, in insert mode and after the end, is
// put in while the text has room; a click on the row puts the cursor there, and any other
// mouse action goes to `other_mouse` (when given) for the key it stands for. Starts at
// `column` (1-based, brought within the text) with no key and redraws after every key. Returns
// the key that ended the edit, Esc or one that `ends` accepts, with `column` at the cursor's
// place then.
std::uint16_t edit_row(char* text, int limit, int& column, bool (*ends)(std::uint16_t key),
                       const mouse_to_key& other_mouse = {});

} // namespace b800::detail
