#pragma once
// F1: the painter's help in the help browser, under a window with what the status line tells
// (which a terminal of 25 rows has no row for).
#include "painter/status_facts.h"

namespace b800 {

// The help file's name in the current directory or a data folder.
inline constexpr char painter_help_file[] = "b800paint.hlp";

// Shows the facts at the bottom of the screen and browses the help from its contents page until
// Esc; a help file that cannot be found is said so in a message box. The page, the cursor and
// scr.current are as they were afterwards.
void show_help(const status_facts& facts);

} // namespace b800
