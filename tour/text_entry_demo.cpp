/*
 * Demonstrates text entry with a form, two line editors and an input box, and shows in a note what
 * was entered. The editors work on local buffers that start afresh each time, while the form
 * copies its fields back into the card buffers at file level. Each buffer is one byte longer than
 * the length given to its editor, for the terminating zero.
 */
#include <cstring>
#include <string>

#include "b800/dialog/messagebox.h"
#include "b800/input/field.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {

// The address card keeps what was typed for the next time it is opened.
char card_name[31] = "Ann Smith";
// The sizes follow the lengths in the form below, plus one: 30 gives 31, 20 gives 21 and 15 gives
// 16. Raising a length there means enlarging the buffer here.
char card_street[31] = "";
char card_town[21] = "";
char card_phone[16] = "";
char card_mail[31] = "";

// Every key other than Enter is reported as Esc.
std::string ended_by(std::uint16_t key) {
    return key == keys::enter ? "Enter: the text is taken." : "Esc: the text stays as it was.";
}

} // namespace

int form_demo() {
    field_structure card[] = {
        {"Name:", card_name, "Tab or Shift-Tab moves between fields, Enter ends the form", 1, 30, 1,
         2},
        {"Street:", card_street, "Esc undoes the changes made in this field", 1, 30, 1, 3},
        {"Town:", card_town, "Ins switches between insert and overwrite", 1, 20, 1, 4},
        {"Phone:", card_phone, "Home and End jump to the ends of the text", 1, 15, 1, 6},
        {"E-mail:", card_mail, nullptr, 1, 30, 1, 7},
        {nullptr},
    };
    field_make(card);
    field_input(card, 18, 6, 0x1F, 0x70, " Address card ");
    // Runs parallel to card: row i is copied into entry i. A new field needs its buffer at the
    // same place in both lists.
    char* const keep[] = {card_name, card_street, card_town, card_phone, card_mail};
    std::string summary;
    // The row with a null prompt ends the loop. The texts are taken from card before field_delete
    // is called on it.
    for (int i = 0; card[i].prompt != nullptr; ++i) {
        std::strcpy(keep[i], card[i].string);
        summary += std::string(card[i].prompt) + " " + card[i].string + "\n";
    }
    field_delete(card);
    show_note(summary.c_str(), " The card holds ");
    return 0;
}

int line_editor_demo() {
    char text[41] = "ann@example.org";
    const std::uint16_t key =
        win_gets(20, 12, single_frame, " e-mail address ", 0x1F, 0x1E, text, 40);
    // The editor worked on text itself, so the note shows the buffer as it was left.
    show_note((ended_by(key) + "\n" + text).c_str(), " Line editor ");
    return 0;
}

int scrolling_editor_demo() {
    char text[81] = "A text longer than its window: try End, Home, arrows.";
    const int handle = win_make(25, 12, 25, 1, single_frame, " Scrolling editor ", 0x1F, 0x1E);
    const std::uint16_t key = getxxs(text, 80);
    win_delete(handle);
    show_note((ended_by(key) + "\n" + text).c_str(), " Scrolling editor ");
    return 0;
}

int input_box_demo() {
    char name[31] = "";
    inputbox("What is your name?\nType it and press Enter.", single_frame, name, 30);
    // An untouched buffer starts with a zero byte, so an empty entry gets its own message instead
    // of "Hello, !".
    const std::string greeting =
        name[0] == '\0' ? std::string("No name given.") : "Hello, " + std::string(name) + "!";
    show_note(greeting.c_str(), " Input box ");
    return 0;
}

} // namespace b800::tour
