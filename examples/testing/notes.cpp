/*
 * Loops over a menu whose handlers do the work: one writes a fixed line to a file and reports the
 * outcome in a message box, the other asks before leaving. A handler's result steers the loop,
 * since 0 keeps the menu open and the 1 of a confirmed quit ends it. The colours are set before
 * the first clear, which paints the background the menu is drawn on.
 */
#include "notes.h"

#include <cstring>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/dialog/vmenu.h"
#include "b800/pc/dos.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"

namespace notes {

namespace {
constexpr const char* note = "Remember the milk.\r\n";

bool write_note() {
    b800::dos_file* f = b800::dos_fopen(note_file, "wb");
    if (f == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(note);
    const bool written = b800::dos_fwrite(note, 1, length, f) == length;
    // The close stands first so that it runs even after a short write; a failure of either makes
    // the result false.
    return b800::dos_fclose(f) == 0 && written;
}

int save() {
    if (write_note()) {
        b800::messagebox("The note is saved in NOTE.TXT.", "Save", b800::single_frame,
                         b800::button_ok);
    } else {
        b800::messagebox("NOTE.TXT cannot be written.", "Save", b800::single_frame,
                         b800::button_ok);
    }
    return 0; // the menu stays open
}

int quit() {
    const int answer = b800::messagebox("Leave Notes?", "Quit", b800::single_frame,
                                        b800::button_yes | b800::button_no);
    return answer == b800::button_yes ? 1 : 0;
}

b800::vmenu_structure menu[] = {
    {"-SSave", save, 1, 1, "Write the note to NOTE.TXT"},
    {"-QQuit", quit, 2, 1, "Leave Notes"},
    {"", nullptr, 0, 0, nullptr},
};
} // namespace

void run() {
    b800::init_qwrite();
    b800::mn = {0x1B, 0x70, 0x74, 0x2F, 0x78};
    b800::scr.current = 0x1F;
    b800::cls();
    b800::print(1, 1, " Notes");
    while (b800::v_menu(menu, 3, 3) == 0) {
        // Esc on the menu: ask as Quit does.
        if (quit() == 1) {
            break;
        }
    }
    b800::scr.current = 0x07;
    b800::cls();
}

} // namespace notes
