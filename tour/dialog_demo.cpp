/*
 * Runs the dialog demonstrations: each opens a box, list or picker, waits for the answer and
 * reports it in a note. The functions return 0 whatever was answered, which keeps the tour's menu
 * open. Button answers pass through button_name to become words, while list answers are indexes
 * into the same arrays that were shown. The critical-error item also relies on the handler that
 * run_tour installs, because it injects a fault into the next file open.
 */
#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/error_handler.h"
#include "b800/dialog/file_picker.h"
#include "b800/dialog/messagebox.h"
#include "b800/dialog/pick_list.h"
#include "b800/pc/dos.h"
#include "b800/pc/dos_fault.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {

// Expects the value of a single button. Zero or several buttons combined match no case and give
// "no button".
const char* button_name(int value) {
    switch (value) {
    case button_save:
        return "SAVE";
    case button_ok:
        return "OK";
    case button_yes:
        return "YES";
    case button_no:
        return "NO";
    case button_cancel:
        return "CANCEL";
    case button_retry:
        return "RETRY";
    case button_abort:
        return "ABORT";
    }
    return "no button";
}

// The joined string is a temporary that lives until show_note has returned, so its c_str() stays
// valid while the box is up.
void show_choice(int value) {
    show_note((std::string("You chose ") + button_name(value) + ".").c_str(), " Result ");
}

// The null pointer ends the list, as no count is passed with it. The order matters too: the index
// that comes back is used on this array.
const char* const planets[] = {"Mercury", "Venus",  "Earth",   "Mars", "Jupiter",
                               "Saturn",  "Uranus", "Neptune", nullptr};

// The toolkit's routines, for the grid.
const char* const routines[] = {
    "init_qwrite",    "dma_print",
    "print",          "printchr",
    "print_here",     "dma_read",
    "move_scr_mem",   "hilight",
    "ceol",           "cls",
    "gotoxy",         "scroll_up",
    "scroll_down",    "set_mode",
    "what_mode",      "wherexy",
    "readxy",         "what_cursor",
    "read_color",     "what_color",
    "cursor",         "set_cursor",
    "alt_screen",     "get_key",
    "scan_key",       "scan_xkey",
    "appendch",       "insertch",
    "delmidch",       "overwrite",
    "dellastch",      "getxs",
    "getxxs",         "win_gets",
    "field_make",     "field_input",
    "field_delete",   "win_getfield",
    "getfield",       "win_make",
    "win_center",     "win_delete",
    "win_redraw_all", "win_validate",
    "win_save",       "win_pop_top",
    "win_insert",     "win_print",
    "win_cls",        "win_ceol",
    "win_scroll_up",  "win_scroll_down",
    "win_gotoxy",     "win_what_attt",
    "win_set_attr",   "win_up",
    "win_down",       "win_left",
    "win_right",      "draw_frame",
    "draw_frameshdw", "button",
    "messagebox",     "messageboxfile",
    "inputbox",       "list_selection",
    "list_directory", "check_drv",
    "file_count",     "dir",
    "sort_dir",       "xdir",
    "v_menu",         "v_menu_sub",
    "dummy",          "dummyfun",
    "helpbrowser",    "hptf_open",
    "hptf_show",      "hptf_close",
    "error_handler",  "error_win",
    nullptr,
};

} // namespace

// The button values are combined with | into one set, and the answer is a single one of them, so
// pressing YES leads to "You chose YES."
int message_box_demo() {
    show_choice(messagebox("Do you like the tour so far?\n"
                           "Left and Right choose a button, Enter presses it;\n"
                           "Y and N press YES and NO at once.",
                           " Question ", single_frame, button_yes | button_no | button_cancel));
    return 0;
}

int all_buttons_demo() {
    show_choice(messagebox("Boxes have seven kinds of button: SAVE, OK, YES, NO,\n"
                           "CANCEL, RETRY and ABORT. A program picks the ones it\n"
                           "wants with one bit each; here are five of them.",
                           " Buttons ", single_frame,
                           button_save | button_ok | button_cancel | button_retry | button_abort));
    return 0;
}

// Shows messages 1 to 3 in turn. OK leads to the next one, and any other answer ends the series
// early.
int message_file_demo() {
    const std::string& file = message_file();
    // An empty name means the search found no file, so the item explains that instead of asking
    // for messages.
    if (file.empty()) {
        show_note(missing_file_note("b800tour.msg").c_str());
        return 0;
    }
    for (int number = 1; number <= 3; ++number) {
        if (messageboxfile(file.c_str(), single_frame, number, button_ok | button_cancel) !=
            button_ok) {
            break;
        }
    }
    return 0;
}

int pick_list_demo() {
    const int handle = win_make(30, 7, 20, 6, single_frame, " Planets ", 0x5F, 0x5F);
    // A list needs no text cursor. The two colours set next match the window: normal is its own
    // text attribute, 0x5F, and inverse marks the choice.
    cursor(0);
    scr.normal = 0x5F;
    scr.inverse = 0x70;
    const int chosen = list_selection(planets);
    // The list's window goes first, so that the note appears over what was there before.
    win_delete(handle);
    // A negative answer is tested before it can be used as an index. An answer of 2 shows "You
    // chose Earth."
    show_note(chosen < 0 ? "Esc: nothing chosen."
                         : (std::string("You chose ") + planets[chosen] + ".").c_str(),
              " Pick list ");
    return 0;
}

int grid_list_demo() {
    const int handle = win_center(60, 15, single_frame, " The toolkit's routines ", 0x3F, 0x30);
    cursor(0);
    scr.normal = 0x30;
    scr.inverse = 0x1F;
    // The answer indexes routines directly, counted along the array and not by grid row: 5 gives
    // "dma_read".
    const int chosen = list_directory(routines);
    win_delete(handle);
    show_note(chosen < 0 ? "Esc: nothing chosen."
                         : (std::string("You chose ") + routines[chosen] + ".").c_str(),
              " Grid list ");
    return 0;
}

int file_picker_demo() {
    static char path[xdir_path_size];
    char attr = 0;
    // Only a result of 1 counts as a chosen file, and path is read in that case alone. Its size is
    // the picker's own constant, so the two must stay together.
    if (xdir(20, 8, "*.*", " File Open ", path, &attr) == 1) {
        show_note((std::string("You chose\n") + path).c_str(), " File picker ");
    } else {
        show_note("Esc: no file chosen.", " File picker ");
    }
    return 0;
}

int critical_error_demo() {
    // Nothing has been set up at this point, so any answer but OK can leave without cleaning up.
    if (messagebox("The next file access will find its drive not ready,\n"
                   "as if a floppy drive's door were open. The handler\n"
                   "then asks: A aborts (and ends the tour, as DOS ends\n"
                   "the program), R retries, I ignores the error.",
                   " Critical error ", single_frame, button_ok | button_cancel) != button_ok) {
        return 0;
    }
    // This window is opened before the fault is injected and gives the handler's question a place
    // on the screen.
    const int handle = win_center(60, 3, single_frame, " Critical error ", 0x4F, 0x4F);
    scr.update = 1;
    gotoxy(2, 2);
    // With a count of 1 the fault is used up by one failed open, which is why a retry can succeed.
    pc::dos_inject_fault({.op = pc::dos_op::open, .code = CE_NOT_READY, .count = 1});
    dos_file* f = dos_fopen(help_file().empty() ? "b800tour.hlp" : help_file().c_str(), "rt");
    // The result is noted here because the file is closed and the window removed before the
    // message is chosen. A null file means the open failed and the error was ignored.
    const bool opened = f != nullptr;
    if (opened) {
        dos_fclose(f);
    }
    win_delete(handle);
    show_note(opened ? "The retry found the drive ready: the file opened."
                     : "The error was ignored: the file did not open.",
              " Critical error ");
    return 0;
}

} // namespace b800::tour
