#pragma once
// Printing that stays on one row of the active window: the dialogs show texts of any length
// without letting them wrap onto the next row or scroll the window.
#include <cstddef>

namespace b800::detail {

// Prints the first `length` characters of `text` at relative (x, y), cut at the window's
// right margin. A column left of the window starts the text at column 1; a row outside the
// window, or a column beyond its right margin, prints nothing.
void print_clipped(int x, int y, const char* text, std::size_t length);

// The same for a whole NUL-terminated string.
void print_clipped(int x, int y, const char* text);

// Interior width and height of the active window.
int window_width();
int window_height();

} // namespace b800::detail
