#include "b800/dialog/messagebox.h"

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox_prompt_lines_internal.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"

namespace b800 {

namespace {

constexpr int box_width = 60;
constexpr std::uint8_t box_frame = 0x74;    // red on light grey
constexpr std::uint8_t box_interior = 0x7F; // bright white on light grey

int run_messagebox(const detail::prompt_lines& lines, const char* title, const char* frame,
                   unsigned char type) {
    const std::uint8_t saved_current = scr.current;
    const int handle = win_center(box_width, lines.count + 4, frame != nullptr ? frame : "", title,
                                  box_frame, box_interior);
    cursor(0);
    detail::print_prompt(lines);
    const int result = button(lines.count + 3, type);
    win_delete(handle);
    scr.current = saved_current;
    return result;
}

} // namespace

int messagebox(char* prmpt, const char* title, const char* frame, unsigned char type) {
    return run_messagebox(detail::split_prompt_in_place(prmpt), title, frame, type);
}

int messagebox(const char* prmpt, const char* title, const char* frame, unsigned char type) {
    return run_messagebox(detail::split_prompt(prmpt), title, frame, type);
}

} // namespace b800
