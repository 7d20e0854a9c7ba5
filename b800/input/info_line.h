#pragma once
// The info line that forms and menus keep on the screen's bottom row: a one-row window whose
// text is centred on the middle column.
namespace b800 {

// Raises the info line's window `handle`, clears it and shows `info` (nullptr: nothing) in
// scr.current, centred: from the middle column, scr.columns / 2, less strlen(info) / 2.
void show_info_line(int handle, const char* info);

} // namespace b800
