#pragma once
// The toolkit tour: a menu of small demonstrations, each one a menu item's function that
// returns 0 so that the menu stays open after it.
#include <cstdint>
#include <optional>
#include <string>

#include "b800/pc/text_modes.h"

namespace b800::tour {

// The whole tour, from the desktop to the last menu.
int run_tour();

// Where the tour's data files are: the current directory first, then the installed data
// directory, then the build tree's copy of it. An empty name when none has the file.
const std::string& help_file();
const std::string& message_file();
// A note on where the file named `name` was looked for, for a tour that cannot find it.
std::string missing_file_note(const char* name);

// A key, or Esc for a press of a mouse button outside window `handle`: how a demonstration
// that ends on Esc is left with the mouse.
std::uint16_t read_demo_key(int handle);

// A message in a box with an OK button, under `title`.
void show_note(const char* text, const char* title = " Note ");

// Windows and the screen
int windows_demo();
int covered_output_demo();
int screen_output_demo();
int cursor_demo();
// Lists the text sizes of the PC; choosing one returns 1, so that every menu level closes, and
// leaves it for take_mode_request.
int text_modes_demo();
// The size chosen in text_modes_demo since the last call, if any.
std::optional<pc::text_mode> take_mode_request();

// Text entry
int form_demo();
int line_editor_demo();
int scrolling_editor_demo();
int input_box_demo();

// Dialogs
int message_box_demo();
int all_buttons_demo();
int message_file_demo();
int pick_list_demo();
int grid_list_demo();
int file_picker_demo();
int critical_error_demo();

// Help
int help_demo();
int about_demo();

} // namespace b800::tour
