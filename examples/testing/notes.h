#pragma once
// Notes: a small program with a menu and message boxes, written to show how a program built
// on b800 is tested with b800::testing (see notes_test.cpp).
namespace notes {

inline constexpr const char* note_file = "NOTE.TXT";

// Shows the menu (Save, Quit) until Quit is confirmed. Save writes the note to NOTE.TXT on
// the current drive and says whether it could.
void run();

} // namespace notes
