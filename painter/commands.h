#pragma once
// The painter's commands, one row each: the keys that run it, what it does, its entry in the
// F10 menu bar, its cell in the key list of --help and the F1 help page that tells of it. The
// editor's key loop, the menu bar and --help are made from this table, and the tests hold the
// F1 help and the README's key table against it, so that no key is told one way in one place
// and another way in the next.
//
// The rows stand in the order --help lists them, two cells a line, left then right; a menu
// lists its entries in the same order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "b800/input/keys.h"

namespace b800 {

// What a command does; the page editor acts on it (page_editor.cpp).
enum class command : std::uint8_t {
    move_cursor, // the arrows; with Shift they mark a block, with the brush Up and Down
                 // move by half a row
    go_to_first_column,
    go_to_last_column,
    screen_up, // PgUp and PgDn: the view and the cursor a screen up or down the page
    screen_down,
    screen_left, // Ctrl-PgUp and Ctrl-PgDn: a screen left or right
    screen_right,
    go_to_first_cell, // Ctrl-Home and Ctrl-End: the page's top-left and bottom-right cells
    go_to_last_cell,
    type_character, // any printable character
    erase_left,     // Backspace
    switch_insert,
    next_foreground,
    previous_foreground,
    next_background,
    previous_background,
    next_graphic,
    previous_graphic,
    place_graphic, // with the brush: paints the half at the cursor
    draw_box_edge, // the eight Alt keys of the box
    load_page,
    save_page,
    save_page_as,
    import_picture,
    export_picture,
    edit_sauce,             // the SAUCE form
    switch_sauce_as_needed, // SAUCE only on files that need one
    undo,
    redo,
    switch_blink,
    set_page_size,
    mark_corner,
    mark_other_corner,
    copy_block,
    cut_block,
    paste_block,
    fill_block,
    recolour_block,
    frame_block,
    switch_double_lines,
    switch_brush,
    mouse, // clicks, drags and the wheel (painter_tools::on_mouse); no key runs it
    clear_page,
    open_menu_bar,
    show_help,
    leave, // Esc; with a block marked it unmarks the block instead
};

enum class menu_title : std::uint8_t { none, file, edit, options, help };

struct command_row {
    command what;
    std::array<std::uint16_t, 4> keys; // the key codes that run it; 0 ends the list
    const char* legend;                // the key as menus and help name it: "Ctrl-B"
    // Its entry in the menu bar: the menu (none: not in the bar), the letter that chooses it
    // there (as it stands in the label), the label (the legend follows it at the menu's right
    // edge), the line the info line shows, and whether a separator comes before it.
    menu_title menu;
    char hot_letter;
    const char* label;
    const char* info;
    bool separator_before;
    // Its cell in the key list of --help: keys and what they do. nullptr: no cell of its own
    // (told in the cell of a row before it, or not listed).
    const char* usage_keys;
    const char* usage_text;
    const char* help_page; // the label of the F1 help page that tells of it
};

// Each row on three lines: the command, its keys and legend; its menu entry; its cell in
// --help and its F1 help page.
// clang-format off
inline constexpr command_row command_table[] = {
    {command::move_cursor, {keys::left, keys::right, keys::up, keys::down}, "arrows",
     menu_title::none, 0, nullptr, nullptr, false,
     "arrows Home End", "move the cursor", "Moving"},
    {command::go_to_first_column, {keys::home}, "Home",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Moving"},
    {command::go_to_last_column, {keys::end}, "End",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Moving"},
    {command::screen_up, {keys::pgup}, "PgUp",
     menu_title::none, 0, nullptr, nullptr, false,
     "PgUp PgDn", "a screen up, down", "Moving"},
    {command::screen_down, {keys::pgdn}, "PgDn",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Moving"},
    {command::screen_left, {keys::ctrl_pgup}, "Ctrl-PgUp",
     menu_title::none, 0, nullptr, nullptr, false,
     "Ctrl-PgUp PgDn", "a screen left, right", "Moving"},
    {command::screen_right, {keys::ctrl_pgdn}, "Ctrl-PgDn",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Moving"},
    {command::go_to_first_cell, {keys::ctrl_home}, "Ctrl-Home",
     menu_title::none, 0, nullptr, nullptr, false,
     "Ctrl-Home End", "the page's corners", "Moving"},
    {command::go_to_last_cell, {keys::ctrl_end}, "Ctrl-End",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Moving"},
    {command::type_character, {}, "printable characters",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Typing"},
    {command::erase_left, {keys::backspace}, "Backspace",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Typing"},
    {command::switch_insert, {keys::ins}, "Ins",
     menu_title::none, 0, nullptr, nullptr, false,
     "Ins", "insert or overwrite", "Typing"},
    {command::next_foreground, {keys::f5}, "F5",
     menu_title::none, 0, nullptr, nullptr, false,
     "F5 F6", "next colours", "Colours"},
    {command::next_background, {keys::f6}, "F6",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Colours"},
    {command::previous_foreground, {keys::shift_f5}, "Shift-F5",
     menu_title::none, 0, nullptr, nullptr, false,
     "Shift-F5 F6", "previous colours", "Colours"},
    {command::previous_background, {keys::shift_f6}, "Shift-F6",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Colours"},
    {command::next_graphic, {keys::f7}, "F7",
     menu_title::none, 0, nullptr, nullptr, false,
     "F7 Shift-F7", "graphics character", "Boxes"},
    {command::previous_graphic, {keys::shift_f7}, "Shift-F7",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Boxes"},
    {command::place_graphic, {keys::f8}, "F8",
     menu_title::none, 0, nullptr, nullptr, false,
     "F8", "place it", "Boxes"},
    {command::draw_box_edge, {keys::alt_q}, "Alt-Q",
     menu_title::none, 0, nullptr, nullptr, false,
     "Alt-Q W E D", "box: top, right", "Boxes"},
    {command::draw_box_edge, {keys::alt_w}, "Alt-W",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Boxes"},
    {command::draw_box_edge, {keys::alt_e}, "Alt-E",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Boxes"},
    {command::draw_box_edge, {keys::alt_d}, "Alt-D",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Boxes"},
    {command::draw_box_edge, {keys::alt_c}, "Alt-C",
     menu_title::none, 0, nullptr, nullptr, false,
     "Alt-C X Z A", "box: bottom, left", "Boxes"},
    {command::draw_box_edge, {keys::alt_x}, "Alt-X",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Boxes"},
    {command::draw_box_edge, {keys::alt_z}, "Alt-Z",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Boxes"},
    {command::draw_box_edge, {keys::alt_a}, "Alt-A",
     menu_title::none, 0, nullptr, nullptr, false,
     nullptr, nullptr, "Boxes"},
    {command::load_page, {keys::f2}, "F2",
     menu_title::file, 'L', "Load...", "Load a screen image (.scn)", false,
     "F2 F3 F4", "load, save, save as", "Files"},
    {command::save_page, {keys::f3}, "F3",
     menu_title::file, 'S', "Save", "Save the page as a screen image", false,
     nullptr, nullptr, "Files"},
    {command::save_page_as, {keys::f4}, "F4",
     menu_title::file, 'A', "Save as...", "Save the page under a new name", false,
     nullptr, nullptr, "Files"},
    {command::import_picture, {keys::shift_f2}, "Shift-F2",
     menu_title::file, 'I', "Import...",
     "Bring in ANSI art (.ans), binary text (.bin), UTF-8 text (.txt) or XBin (.xb)", true,
     "Shift-F2 F3", "import, export", "Pictures"},
    {command::export_picture, {keys::shift_f3}, "Shift-F3",
     menu_title::file, 'E', "Export...", "Write the page as .ans, .bin, .xb, .txt, .png or .html", false,
     nullptr, nullptr, "Pictures"},
    {command::edit_sauce, {keys::alt_t}, "Alt-T",
     menu_title::file, 'C', "SAUCE...", "Title, author, group and comments of the SAUCE record", false,
     nullptr, nullptr, "SAUCE"},
    {command::switch_sauce_as_needed, {keys::alt_n}, "Alt-N",
     menu_title::options, 'N', "SAUCE only if needed",
     "SAUCE on every .ans, .bin and .xb, or only where it was or is needed", false,
     nullptr, nullptr, "SAUCE"},
    {command::undo, {keys::ctrl_z}, "Ctrl-Z",
     menu_title::edit, 'U', "Undo", "Undo the last change", false,
     "Ctrl-Z Ctrl-Y", "undo, redo", "Undo"},
    {command::redo, {keys::ctrl_y}, "Ctrl-Y",
     menu_title::edit, 'R', "Redo", "Redo the change undone last", false,
     nullptr, nullptr, "Undo"},
    {command::switch_blink, {keys::alt_b}, "Alt-B",
     menu_title::options, 'B', "Bright backgrounds",
     "Attribute bit 7: bright backgrounds 8 ... 15, or blink", false,
     "Alt-B", "blink or bright", "Colours"},
    {command::set_page_size, {keys::alt_p}, "Alt-P",
     menu_title::options, 'P', "Page size...", "Set the page's width and height", false,
     "Alt-P T N", "size, SAUCE, if needed", "Page size"},
    {command::mark_corner, {keys::ctrl_b}, "Ctrl-B",
     menu_title::edit, 'B', "Block corner", "One corner of a block here", true,
     "Ctrl-B Ctrl-E", "mark a block", "Blocks"},
    {command::mark_other_corner, {keys::ctrl_e}, "Ctrl-E",
     menu_title::edit, 'O', "Other corner", "The block's other corner here", false,
     nullptr, nullptr, "Blocks"},
    {command::copy_block, {keys::ctrl_c}, "Ctrl-C",
     menu_title::edit, 'C', "Copy block", "Copy the marked block", false,
     "Ctrl-C X V", "copy, cut, paste", "Blocks"},
    {command::cut_block, {keys::ctrl_x}, "Ctrl-X",
     menu_title::edit, 't', "Cut block", "Cut the marked block", false,
     nullptr, nullptr, "Blocks"},
    {command::paste_block, {keys::ctrl_v}, "Ctrl-V",
     menu_title::edit, 'P', "Paste", "Paste the block at the cursor", false,
     nullptr, nullptr, "Blocks"},
    {command::fill_block, {keys::ctrl_f}, "Ctrl-F",
     menu_title::edit, 'F', "Fill block", "Fill the block with the graphics character", false,
     "Ctrl-F R O", "fill, recolour, frame", "Blocks"},
    {command::recolour_block, {keys::ctrl_r}, "Ctrl-R",
     menu_title::edit, 'l', "Recolour block", "Give the block the chosen colours", false,
     nullptr, nullptr, "Blocks"},
    {command::frame_block, {keys::ctrl_o}, "Ctrl-O",
     menu_title::edit, 'm', "Frame block", "Frame the block in box lines", false,
     nullptr, nullptr, "Blocks"},
    {command::switch_double_lines, {keys::ctrl_d}, "Ctrl-D",
     menu_title::options, 'D', "Double lines",
     "Box keys and frames in single or double lines", false,
     "Ctrl-D", "double lines", "Boxes"},
    {command::switch_brush, {keys::ctrl_p}, "Ctrl-P",
     menu_title::options, 'H', "Half-block brush",
     "The half-block brush: Up and Down by half a row, F8 paints", false,
     "Ctrl-P", "half-block brush", "Half blocks"},
    {command::mouse, {}, "mouse",
     menu_title::none, 0, nullptr, nullptr, false,
     "mouse", "move, draw, pick", "Mouse"},
    {command::clear_page, {keys::f9}, "F9",
     menu_title::none, 0, nullptr, nullptr, false,
     "F9", "clear the page", "Boxes"},
    {command::open_menu_bar, {keys::f10}, "F10",
     menu_title::none, 0, nullptr, nullptr, false,
     "F10", "menu", "Menu bar"},
    {command::show_help, {keys::f1}, "F1",
     menu_title::help, 'H', "Help", "The painter's keys and commands", false,
     "F1", "help", "Status line"},
    {command::leave, {keys::esc}, "Esc",
     menu_title::file, 'Q', "Quit", "Leave the painter", true,
     "Esc", "leave (asks first)", "Files"},
};
// clang-format on

// The row of the command that key `code` runs, else for a printable character `ch` the typing
// row; nullptr for a key that runs nothing.
const command_row* command_for_key(std::uint16_t code, char ch);

// The key list of --help: the usage cells two to a line, "Keys:" above them.
std::string usage_key_list();

} // namespace b800
