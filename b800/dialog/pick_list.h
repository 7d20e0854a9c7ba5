#pragma once
// Choosing one string from a list drawn in the current window. The list is an array of
// pointers to strings ended by a null pointer; it is read, never changed. Entries are drawn
// in scr.normal, the highlighted one in scr.inverse, each cut at the window's right margin.

namespace b800 {

// One entry per row, scrolled vertically. Up, Down, PgUp and PgDn move the highlight; typing
// searches incrementally for the first entry that begins (after its leading blanks) with the
// typed text, letters compared without regard to case. Returns the highlighted index on Enter,
// -1 on Esc or for a list without entries. The cursor shape is as before the call and
// scr.current is scr.normal.
int list_selection(const char* const* ptr);

// A grid of four columns of 15 characters by 15 rows: the arrows move the highlight within
// the grid (Up and Down scroll it by a row at its edges), PgUp and PgDn by 60 entries. Returns
// the highlighted index on Enter, -1 on Esc or for a list without entries. The cursor is left
// hidden and scr.current at the last attribute drawn with.
int list_directory(const char* const* ptr);

} // namespace b800
