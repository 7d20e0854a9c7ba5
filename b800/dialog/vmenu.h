#pragma once
// Vertical menus: a framed column of items with a selection bar, hot keys and an info line;
// items call the program's functions or cascade into sub-menus, nested to any depth.
//
// The whole tree is one flat array. Each entry's `main` is its depth as a run of '-', then the
// hot-key character, then the text shown: "-FFile", "--OOpen", "--SSave", "-HHelp". Each item
// is followed directly by its sub-items. An entry of enable 0 whose text is "Bar" (any case)
// is a separator line. The array ends with an entry whose `main` is "".
#include <cstdint>

namespace b800 {

struct vmenu_structure {
    const char* main; // depth, hot key and text; "" ends the array
    int (*fun)();     // the item's action; null: the item opens its sub-menu
    int id;           // the program's own identifier, not read by the menu
    int enable;       // 0 disabled (or separator), 1 enabled with hot key, other: no hot key
    const char* info; // shown centred on the info line while selected; or null
};

// Runs the menu tree with the top level's interior at screen column start_x, row start_y.
// Returns 1 when an item's function returned 1 (the tree has closed), 0 when the user left
// the top level with Esc or Left. Colours come from `mn`.
int v_menu(vmenu_structure* vmaster, int start_x, int start_y);
// Runs one level: `vm` points to the level's entries, ended by one that does not begin with '-'
// (or by a null pointer). Returns as v_menu.
int v_menu_sub(vmenu_structure** vm, int start_x, int start_y);

// Ready-made item functions: dummyfun leaves the menu open, dummy closes the whole tree.
int dummyfun();
int dummy();

// Keys that leave the whole menu tree at once, for a program that acts on them itself: a menu
// bar going on to its next menu on Left or Right, or a function key that runs its command.
// Null (the default): no key does, and every key keeps the meaning given above. A key is
// handed over as the menu reads it: an extended key as its scan code << 8 (Right is 0x4D00),
// any other as its character (Esc is 0x001B). Right on an item that opens a sub-menu still
// opens it. After such a key v_menu returns 0 with the key in vmenu_exit_key.
extern "C" bool (*vmenu_exit_keys)(std::uint16_t key);
// The key that left the tree through vmenu_exit_keys, or 0; set by every call of v_menu.
extern "C" std::uint16_t vmenu_exit_key;

// A menu array for the program's own use; the menu routines never read it.
extern "C" vmenu_structure* vmasterp;

} // namespace b800
