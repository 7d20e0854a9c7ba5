#pragma once
// A row of push buttons in the current window.
#include <cstdint>

namespace b800 {

struct button_structure {
    std::int16_t x = 0;          // column of the label's first character, relative to the window
    std::int16_t y = 0;          // row, relative to the window
    const char* label = nullptr; // the label text
};

// Button type bits; each selects one button, whose result is its bit value. 0x08 selects none.
inline constexpr unsigned char button_save = 0x80;
inline constexpr unsigned char button_ok = 0x01;
inline constexpr unsigned char button_yes = 0x10;
inline constexpr unsigned char button_no = 0x20;
inline constexpr unsigned char button_cancel = 0x02;
inline constexpr unsigned char button_retry = 0x04;
inline constexpr unsigned char button_abort = 0x40;

// Shows the buttons selected by `type` on row `y` of the current window, left to right in the
// order SAVE, OK, YES, NO, CANCEL, RETRY, ABORT, and lets the user move the highlight with
// Left and Right. Enter confirms the highlighted button; Y or y chooses YES and N or n chooses
// NO where the row has that button, and otherwise confirms the highlighted one too. The chosen
// button's bit value is returned (0 when `type` selects no button). Sets scr.normal to 74h and
// scr.inverse to 31h and leaves them so; scr.current is left at the last attribute drawn with.
// `highlighted` names the button highlighted first (a question whose safe answer is NO offers
// NO); 0 or a button not in the row highlights the first.
int button(int y, unsigned char type, unsigned char highlighted = 0);

} // namespace b800
