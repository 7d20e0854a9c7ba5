/*
 * Demonstrates overlapping windows that can be raised, lowered, moved and written to while
 * covered. Each demonstration opens a guide window first and three windows over it, then loops on
 * read_windows_key until Esc. The handles array keeps the order of opening, while the stack in
 * scr.list changes as windows are raised, so the code uses handles to reach all three and stack
 * positions to find the lowest. Mouse presses are dealt with inside the key reader, which may
 * raise a window itself.
 */
#include <array>
#include <cstdio>

#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {

// One row of the layout table, holding what win_make needs apart from the frame style.
struct demo_window {
    int x, y, width, height;
    const char* title;
    std::uint8_t frame_attr, text_attr;
};

// Each window starts 14 columns to the right of the one before and 4 rows lower. That is less than
// its size of 34 by 8, so neighbours overlap.
constexpr std::array<demo_window, 3> layout = {{
    {6, 4, 34, 8, " One ", 0x1F, 0x1E},
    {20, 8, 34, 8, " Two ", 0x2F, 0x20},
    {34, 12, 34, 8, " Three ", 0x4F, 0x4E},
}};

// A key guide on the bottom row, in a window of its own below the demonstration's windows.
int open_guide(const char* text) {
    // This must be opened before the three windows, since lowest_position counts on them being the
    // top three.
    const int guide = win_make(1, 25, 80, 1, "", "", 0x30, 0x30);
    cursor(0);
    print(2, 1, text);
    return guide;
}

// The three demonstration windows, the last one on top.
std::array<int, 3> open_windows(const char* const (&lines)[3]) {
    std::array<int, 3> handles{};
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const demo_window& d = layout[i];
        // The handle goes with the layout row, whatever the stacking order becomes later.
        handles[i] =
            win_make(d.x, d.y, d.width, d.height, single_frame, d.title, d.frame_attr, d.text_attr);
        cursor(0);
        print(2, 2, lines[0]);
        print(2, 3, lines[1]);
        print(2, 4, lines[2]);
    }
    return handles;
}

void close_all(const std::array<int, 3>& handles, int guide) {
    // Deletes by handle, so it does not matter how the user has restacked the windows.
    for (int h : handles) {
        win_delete(h);
    }
    win_delete(guide);
}

// The stack position of the lowest demonstration window: the three are the top of the stack.
int lowest_position() {
    // scr.ptr is the position of the top window. With ptr at 6 the three windows are at 4, 5 and
    // 6, however many windows of the menu lie beneath.
    return scr.ptr - 2;
}

// A press on a covered demonstration window raises it, one outside them all leaves as Esc
// does; otherwise the key.
std::uint16_t read_windows_key() {
    return read_key_or_mouse([](const mouse_action& a) -> std::uint16_t {
        // Only presses act; without this test other mouse actions outside the windows would end
        // the demonstration too.
        if (a.what != mouse_action::kind::press) {
            return mouse_keys::none;
        }
        // The topmost window under the pointer, frames included.
        for (int i = scr.ptr; i >= lowest_position(); --i) {
            // The search goes from the top down, so a cell shared by two windows belongs to the
            // one that is visible there.
            const int h = scr.list[i];
            const window_structure& win = w[h];
            // The margins in w describe the interior, so the test is widened by the frame on each
            // side to make a press on the border count.
            const int edge = win.frame;
            if (a.col >= win.left - edge && a.col <= win.right + edge && a.row >= win.top - edge &&
                a.row <= win.bottom + edge) {
                // The active window needs no raising, so the press is ignored.
                if (h == scr.active) {
                    return mouse_keys::none;
                }
                win_pop_top(h);
                return mouse_keys::changed;
            }
        }
        // None of the three was hit. A press on the key guide ends up here as well.
        return keys::esc;
    });
}

} // namespace

int windows_demo() {
    const int guide = open_guide("Tab raises the lowest window   Ins lowers the top one   "
                                 "arrows move it   Esc");
    const char* const lines[3] = {"Each window keeps its own cells", "while others cover it;",
                                  "moving one repaints the rest."};
    const auto handles = open_windows(lines);
    for (;;) {
        const std::uint16_t key = read_windows_key();
        if (key == keys::esc) {
            break;
        }
        if (key == keys::tab) {
            // Repeated Tab goes round all three: from bottom to top, One Two Three becomes Two
            // Three One.
            win_pop_top(scr.list[lowest_position()]);
        } else if (key == keys::ins) {
            // The opposite turn: One Two Three becomes Three One Two.
            win_insert(scr.active, lowest_position());
        } else if (key == keys::up) {
            // The arrows act on scr.active, so after Tab or Ins they move the window that has come
            // to the top.
            win_up(scr.active, 1);
        } else if (key == keys::down) {
            win_down(scr.active, 1);
        } else if (key == keys::left) {
            win_left(scr.active, 1);
        } else if (key == keys::right) {
            win_right(scr.active, 1);
        }
    }
    close_all(handles, guide);
    return 0;
}

int covered_output_demo() {
    const int guide = open_guide("P prints into every window   C clears the covered ones   "
                                 "Tab raises   Esc");
    const char* const lines[3] = {"Text printed into a covered", "window shows when it comes",
                                  "to the top again."};
    const auto handles = open_windows(lines);
    // Counts presses of P, not windows: the three lines printed by one press carry the same
    // number.
    int printed = 0;
    for (;;) {
        const std::uint16_t key = read_windows_key();
        const char ch = static_cast<char>(key & 0xFF);
        if (key == keys::esc) {
            break;
        }
        if (key == keys::tab) {
            win_pop_top(scr.list[lowest_position()]);
        } else if (ch == 'p' || ch == 'P') {
            ++printed;
            for (int h : handles) {
                char line[40];
                // Judged for each window at the moment of printing, so only the active one says
                // "on top".
                std::snprintf(line, sizeof line, "Line %d, %s", printed,
                              h == scr.active ? "on top" : "while covered");
                // Each line takes its own window's colours. As for the row used below, an interior
                // from row 5 to row 12 has 8 rows, and 12 - 5 + 2 asks for row 9.
                scr.current = win_what_attt(h);
                // Below the last row: the window scrolls up and the line takes the last row.
                win_print(h, 2, w[h].bottom - w[h].top + 2, line);
            }
        } else if (ch == 'c' || ch == 'C') {
            for (int h : handles) {
                // Skips the window on top, so the effect shows only when a cleared one is raised
                // or was partly visible.
                if (h != scr.active) {
                    win_cls(h);
                }
            }
        }
    }
    close_all(handles, guide);
    return 0;
}

} // namespace b800::tour
