#include "b800/dialog/messagebox.h"

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox_prompt_lines_internal.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/scoped_window.h"

namespace b800 {

namespace {

constexpr int box_width = 60;
constexpr std::uint8_t box_frame = 0x74;    // red on light grey
constexpr std::uint8_t box_interior = 0x7F; // bright white on light grey

// Lines wider than the box are wrapped at its width, between words where there are any.
int run_messagebox(const detail::prompt_lines& prompt, const char* title, const char* frame,
                   unsigned char type, unsigned char highlighted) {
    const detail::prompt_lines lines = detail::wrap_prompt(prompt, box_width);
    const scoped_restore keep_current(scr.current);
    const scoped_window box(win_center(box_width, lines.count + 4, frame != nullptr ? frame : "",
                                       title, box_frame, box_interior));
    cursor(0);
    detail::print_prompt(lines);
    return button(lines.count + 3, type, highlighted);
}

} // namespace

int messagebox(char* prmpt, const char* title, const char* frame, unsigned char type,
               unsigned char highlighted) {
    return run_messagebox(detail::split_prompt_in_place(prmpt), title, frame, type, highlighted);
}

int messagebox(const char* prmpt, const char* title, const char* frame, unsigned char type,
               unsigned char highlighted) {
    return run_messagebox(detail::split_prompt(prmpt), title, frame, type, highlighted);
}

} // namespace b800
