#pragma once
// One line of text typed and corrected in row 1 of the active window. The edit ends on Enter,
// which copies the text into the caller's buffer, or on Esc, which leaves the buffer as it
// was; the result is the key code that ended it. The buffer holds at least maxchar + 1 bytes.
#include <cstdint>

namespace b800 {

// Shows the whole text from column 1; the window is at least maxchar + 1 columns wide.
std::uint16_t getxs(char* str, int maxchar);
// Scrolls a text longer than the window sideways through the window's width.
std::uint16_t getxxs(char* str, int maxchar);
// Opens a one-row window maxchar + 1 columns wide with its interior at column x, row y, edits
// in it with getxs and closes it again.
std::uint16_t win_gets(int x, int y, const char* frame_attr, const char* title,
                       std::uint8_t frame_color, std::uint8_t win_color, char* str, int maxchar);

// The entry option for texts offered as a default (a file name to keep or replace). When on, the
// first printable key typed into an editor that starts with text replaces that whole text;
// any other first key (Left, Right, Home, End, Backspace, Del, Ins) or a click keeps the text
// and edits it. Covers getxs, getxxs, win_gets, getfield and win_getfield. Off by default: the
// first key then edits the offered text like any later one.
extern "C" bool typing_replaces_offered_text; // C linkage: <b800/c.h> offers it too

} // namespace b800
