/*
 * Runs the tour as a loop around one menu tree: it draws a desktop, opens the menu, and decides
 * what to do each time the menu closes. Items talk to the loop through their return value, where 1
 * closes every level, and through state left behind: the leaving flag for quitting and a pending
 * mode request for a new text size. Screen changes happen only between two menus, since a mode set
 * clears the screen and the toolkit must then be started again before the desktop is drawn.
 */
#include <cstring>
#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/error_handler.h"
#include "b800/dialog/messagebox.h"
#include "b800/dialog/vmenu.h"
#include "b800/input/mouse.h"
#include "b800/pc/dos.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/window.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {

// Set by quit_item and tested by run_tour after the menu has closed; the menu's own result does
// not end the tour.
bool leaving = false;

// Serves both as a menu item and as a direct call from run_tour. In the menu the result closes or
// keeps the levels; run_tour ignores it and looks at the flag alone.
int quit_item() {
    if (messagebox("Leave the tour?", " Quit ", single_frame, button_yes | button_no) ==
        button_yes) {
        leaving = true;
        return 1;
    }
    return 0;
}

// Leaves the flag and the mode request untouched, so run_tour simply goes round its loop again.
int close_every_level() {
    show_note("This item's function returned 1: every level of the\n"
              "menu closes. The tour opens its menu again.",
              " Menus ");
    return 1;
}

// The whole menu tree in one array: the number of '-' is the depth, then the hot key, then
// the text.
vmenu_structure tour_menu[] = {
    {"-WWindows", nullptr, 1, 1, "Overlapping windows and the screen beneath them"},
    {"--OOverlapping windows", windows_demo, 11, 1, "Three windows to raise, lower and move about"},
    {"--CCovered windows", covered_output_demo, 12, 1,
     "Writing into windows that lie under others"},
    {"--SScreen output", screen_output_demo, 13, 1,
     "Direct output, colours, highlighting, off-screen drawing"},
    {"--UCursor shapes", cursor_demo, 14, 1, "Hidden, underline and block cursor"},
    {"--TText modes", text_modes_demo, 15, 1,
     "80 x 25, 43 and 50 rows, 132 columns: the screen takes another size"},
    {"-TText entry", nullptr, 2, 1, "The line editors, a form and the input box"},
    {"--FForm", form_demo, 21, 1, "An address card: fields, Tab and Shift-Tab"},
    {"--LLine editor", line_editor_demo, 22, 1, "One line typed in a window of its own"},
    {"--SScrolling editor", scrolling_editor_demo, 23, 1,
     "A text longer than its window scrolls sideways"},
    {"--IInput box", input_box_demo, 24, 1, "A question and an entry field in one box"},
    {"-DDialogs", nullptr, 3, 1, "Message boxes, buttons, pick lists and the file picker"},
    {"--MMessage box", message_box_demo, 31, 1, "A question answered with a button"},
    {"--BButtons", all_buttons_demo, 32, 1, "Every push button there is"},
    {"--fMessages from a file", message_file_demo, 33, 1,
     "Numbered messages read from a text file"},
    {"--xBar", nullptr, 0, 0, nullptr},
    {"--PPick list", pick_list_demo, 34, 1, "Choose from a list; type to search"},
    {"--GGrid list", grid_list_demo, 35, 1, "Choose from a grid of four columns"},
    {"--OOpen a file", file_picker_demo, 36, 1, "Walk through drives and directories"},
    {"--xBar", nullptr, 0, 0, nullptr},
    {"--CCritical error", critical_error_demo, 37, 1,
     "What a program asks when a drive is not ready"},
    {"-HHelp", nullptr, 4, 1, "The help browser and more about menus"},
    {"--TToolkit help", help_demo, 41, 1, "Pages about the toolkit, linked to each other"},
    {"--MMenus in menus", nullptr, 42, 1, "Sub-menus nest to any depth"},
    {"---DDeeper", nullptr, 421, 1, "A third level"},
    {"----SStay open", dummyfun, 4211, 1, "Returns 0: the menu stays as it is"},
    {"----CClose all levels", close_every_level, 4212, 1, "Returns 1: every level closes"},
    {"---NNot available", nullptr, 422, 0, "A disabled item: the selection passes over it"},
    {"--AAbout the tour", about_demo, 43, 1, "What this program is"},
    {"-QQuit", quit_item, 5, 1, "Leave the tour"},
    {""},
};

// The desktop fills the screen, whatever the text mode's size.
void draw_desktop() {
    w[0].attribute = 0x17;
    cls();
    const std::string shade(static_cast<std::size_t>(scr.columns), '\xB0');
    scr.current = 0x17;
    // Rows 1 and scr.rows are left out for the title and key bars: at 25 rows the shading covers
    // rows 2 to 24.
    for (int row = 2; row < scr.rows; ++row) {
        print(1, row, shade.c_str());
    }
    const char title[] = "b800: a tour of the text-mode toolkit";
    const std::string bar(static_cast<std::size_t>(scr.columns), ' ');
    scr.current = 0x70;
    print(1, 1, bar.c_str());
    // Centres the title: its 37 characters at 80 columns start at 40 + 1 - 18 = 23 and end at
    // column 59.
    print(scr.columns / 2 + 1 - static_cast<int>(std::strlen(title)) / 2, 1, title);
    print(1, scr.rows, bar.c_str());
    print(2, scr.rows, "Arrows choose, Enter opens, Esc goes back, a letter picks an item");
    cursor(0);
}

// init_qwrite starts the toolkit's state over, the menu colours with it.
void start_screen() {
    // Must come first: the colours set below would otherwise be lost, and draw_desktop relies on
    // the screen size in scr.
    init_qwrite();
    mouse_start();
    mn = {0x1B, 0x1F, 0x0C, 0x70, 0x18};
    draw_desktop();
}

// Undoes the desktop's look for whatever uses the screen next: grey on black, with the cursor that
// draw_desktop hid turned on again.
void clear_screen() {
    w[0].attribute = 0x07;
    scr.current = 0x07;
    cls();
    cursor(1);
}

// A mode set under the tour (a resized terminal under B800_MODE=auto) leaves the whole menu
// tree at the menu's next key, so that the desktop is drawn again in the new mode.
bool leaves_for_new_size(std::uint16_t) {
    // The key itself does not matter, so the parameter has no name; it is there to fit the type of
    // vmenu_exit_keys.
    return screen_size_changed();
}

} // namespace

void show_note(const char* text, const char* title) {
    messagebox(text, title, single_frame, button_ok);
}

int about_demo() {
    show_note("This tour shows every part of the b800 toolkit: windows,\n"
              "direct screen output, the line editors and forms, menus,\n"
              "message boxes and buttons, pick lists, the file picker,\n"
              "the help browser and the critical-error handler.\n"
              "Each item opens a small demonstration; the menu you\n"
              "use to reach them is the toolkit's vertical menu.",
              " About ");
    return 0;
}

int run_tour() {
    harderr(error_handler);
    start_screen();
    leaving = false;
    // Called for its side effect: it empties the request, so a size left over from an earlier run
    // is not applied after the first menu.
    take_mode_request();
    // Declared outside the loop so that the hook is in place for every v_menu call below.
    const scoped_restore<bool (*)(std::uint16_t)> exit_keys(vmenu_exit_keys, &leaves_for_new_size);
    while (!leaving) {
        // The size test keeps a menu that closed because of a resize from raising the quit
        // question. Items that return 1, quit_item among them, do not lead here either, so the
        // question is not asked twice.
        if (v_menu(tour_menu, 3, 3) == 0 && !screen_size_changed()) {
            // Esc or Left on the top level
            quit_item();
        }
        // The menu has closed: the screen can take another mode and start over in it, or
        // start over in the mode set under it.
        if (const auto mode = take_mode_request()) {
            // A chosen mode comes before a changed size, and the one start_screen after it serves
            // both. The mode has to be set first, so that the desktop is drawn to its rows and
            // columns.
            pc::set_text_mode(*mode);
            start_screen();
        } else if (screen_size_changed()) {
            start_screen();
        }
    }
    clear_screen();
    return 0;
}

} // namespace b800::tour
