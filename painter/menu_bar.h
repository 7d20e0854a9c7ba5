#pragma once
// The painter's menu bar on F10: File, Edit, Options and Help across the top row, each dropping a
// vertical menu whose entries name the key that does the same. Choosing an entry gives that
// key, which the editor then acts on as if it had been pressed.
#include <cstdint>

namespace b800 {

// Runs the bar until an entry is chosen (its key code) or the bar is left with Esc or F10 (0).
// The screen, the cursor and scr.current are as they were when it returns.
std::uint16_t run_menu_bar();

} // namespace b800
