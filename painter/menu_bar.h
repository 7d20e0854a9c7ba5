#pragma once
// The painter's menu bar on F10: File, Edit, Options and Help across the top row, each dropping a
// vertical menu whose entries name the key that does the same. Choosing an entry gives that
// key, which the editor then acts on as if it had been pressed. The entries are the command
// table's rows that name a menu.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "painter/commands.h"

namespace b800 {

// An entry of the bar's menus: its menu, its label as shown (the name, then the key's legend
// at the menu's right edge), the key that choosing it gives, and its row in the command table.
struct menu_bar_entry {
    menu_title menu;
    std::string text;
    std::uint16_t key;
    std::size_t row;
};

// Every entry of the bar's menus, in the command table's order, which is also the order
// each menu shows its own.
std::vector<menu_bar_entry> menu_bar_entries();

// Runs the bar until an entry is chosen (its key code), a function key other than F10 is
// pressed (that key), or the bar is left with Esc or F10 (0), on the bar or in a menu. Left and
// Right go from title to title, and from an open menu to the next one, open. The screen, the
// cursor and scr.current are as they were when it returns.
std::uint16_t run_menu_bar();

} // namespace b800
