#pragma once
// Vertical menus: a framed column of items with a selection bar, hot keys and an info line;
// items call the program's functions or cascade into sub-menus, nested to any depth.
//
// The whole tree is one flat array. Each entry's `main` is its depth as a run of '-', then the
// hot-key character, then the text shown: "-FFile", "--OOpen", "--SSave", "-HHelp". Each item
// is followed directly by its sub-items. An entry of enable 0 whose text is "Bar" (any case)
// is a separator line. The array ends with an entry whose `main` is "".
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

// A menu array for the program's own use; the menu routines never read it.
extern vmenu_structure* vmasterp;

} // namespace b800
