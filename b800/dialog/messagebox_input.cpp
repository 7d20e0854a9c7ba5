/*
 * Shows a prompt in a centred window fitted to its longest line or the entry field, whichever is
 * wider, and has the line editor edit the caller's string below it. Both overloads share one
 * routine.
 */
#include <algorithm>
#include <cstdint>

#include "b800/dialog/clipped_print_internal.h"
#include "b800/dialog/messagebox.h"
#include "b800/dialog/messagebox_prompt_lines_internal.h"
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"
#include "b800/window/scoped_window.h"

namespace b800 {

namespace {

constexpr std::uint8_t box_colour = 0x1F;   // bright white on blue
constexpr std::uint8_t field_colour = 0x34; // red on cyan

void run_inputbox(const detail::prompt_lines& lines, const char* frame, char* str, int maxwidth) {
    maxwidth = std::max(maxwidth, 0);
    // The length is capped at 255 before it becomes an int. A longest line of 20 and a field of 30
    // give a box width of 36.
    const int widest =
        std::max(static_cast<int>(std::min<std::size_t>(lines.longest, 255)), maxwidth);
    const scoped_window box(win_center(widest + 6, lines.count + 4, frame != nullptr ? frame : "",
                                       "", box_colour, box_colour));
    cursor(0);
    detail::print_prompt(lines);
    // With two lines on rows 2 and 3 the field is on row 5, leaving row 4 blank.
    win_gets(scr.left + detail::window_width() / 2 - maxwidth / 2, scr.top + lines.count + 2, "",
             "", field_colour, field_colour, str, maxwidth);
}

} // namespace

void inputbox(char* prmpt, const char* frame, char* str, int maxwidth) {
    run_inputbox(detail::split_prompt_in_place(prmpt), frame, str, maxwidth);
}

void inputbox(const char* prmpt, const char* frame, char* str, int maxwidth) {
    run_inputbox(detail::split_prompt(prmpt), frame, str, maxwidth);
}

} // namespace b800
