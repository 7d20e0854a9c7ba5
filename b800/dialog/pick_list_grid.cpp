/*
 * Lets the user pick one entry of a pointer array shown as a page of cells, filled row by row from
 * the left. Each turn of the loop redraws the page, waits for input and passes keys other than
 * Enter and Esc to act. Throughout, current_opt equals top_opt plus window_opt, and code that
 * changes one of them must keep that sum.
 */
#include <algorithm>

#include "b800/dialog/clipped_print_internal.h"
#include "b800/dialog/pick_list.h"
#include "b800/dialog/pick_list_mouse_internal.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "b800/screen/screen.h"

namespace b800 {

namespace {

constexpr int column = 4; // cells per grid row
constexpr int width = 15; // characters per grid column
constexpr int nlist = 60; // cells per page
constexpr int last_row = nlist / column - 1;

struct grid {
    const char* const* ptr;
    int max = 0;
    int current_opt = 0;
    int top_opt = 0;
    // Highlighted cell on the page, 0 to 59.
    int window_opt = 0;

    void draw() const {
        alt_screen(1);
        cls();
        for (int k = 0; k < nlist && top_opt + k < max; ++k) {
            scr.current = k == window_opt ? scr.inverse : scr.normal;
            // Cell 17 is printed at column 16 of row 5.
            detail::print_clipped((k % column) * width + 1, k / column + 1, ptr[top_opt + k]);
        }
        alt_screen(0);
    }

    std::uint16_t on_mouse(const mouse_action& a) {
        return detail::pick_list_mouse(
            a, current_opt,
            [this](window_cell cell) {
                // The window may be larger than the grid, so clicks beyond column 60 or row 15 hit
                // no entry.
                if (cell.x > column * width || cell.y > nlist / column) {
                    return -1;
                }
                // With top_opt 4, a click at column 20 of row 2 gives 4 + 4 + 1, entry 9.
                const int entry = top_opt + (cell.y - 1) * column + (cell.x - 1) / width;
                return entry < max ? entry : -1;
            },
            [this](int entry) {
                window_opt = entry - top_opt;
                current_opt = entry;
            });
    }

    // Moves the highlight by `entries` in the list and `cells` on the page; the difference scrolls
    // the page. step(4, 0) scrolls one row down under a highlight that stays in its cell.
    void step(int entries, int cells) {
        current_opt += entries;
        window_opt += cells;
        top_opt += entries - cells;
    }

    void act(unsigned int key) {
        switch (key) {
        case keys::left:
            // Left passes from the start of a row to the end of the one above, but never scrolls.
            if (window_opt != 0) {
                step(-1, -1);
            }
            break;
        case keys::right:
            if (current_opt < max - 1 && window_opt != nlist - 1) {
                step(1, 1);
            }
            break;
        case keys::up:
            if (window_opt >= column) {
                step(-column, -column);
            } else if (current_opt >= column) {
                step(-column, 0);
            }
            break;
        case keys::down:
            // There must be an entry directly below: of 10 entries, 5 moves to 9 and 6 stays.
            if (max - current_opt > column) {
                step(column, window_opt / column < last_row ? column : 0);
            }
            break;
        case keys::pgup:
            if (current_opt > nlist && top_opt >= nlist) {
                step(-nlist, 0);
            } else if (current_opt > nlist) {
                // Less than a page from the start: the first page, the highlight on its cell.
                top_opt = 0;
                current_opt = std::min(window_opt, max - 1);
                window_opt = current_opt;
            }
            break;
        case keys::pgdn:
            // The highlight keeps its cell, so an entry must exist 60 further on: of 100, entry 39
            // moves to 99 and entry 40 stays.
            if (max - current_opt > nlist) {
                step(nlist, 0);
            }
            break;
        default:
            break;
        }
    }
};

} // namespace

int list_directory(const char* const* ptr) {
    grid g{ptr};
    while (ptr[g.max] != nullptr) {
        ++g.max;
    }
    // An empty list returns before the cursor is touched.
    if (g.max == 0) {
        return -1;
    }
    cursor(0);
    for (;;) {
        g.top_opt = std::max(g.top_opt, 0);
        g.current_opt = std::max(g.current_opt, 0);
        g.window_opt = std::max(g.window_opt, 0);
        g.draw();
        const unsigned int key =
            read_key_or_mouse([&g](const mouse_action& a) { return g.on_mouse(a); });
        if (key == keys::esc) {
            return -1;
        }
        if (key == keys::enter) {
            return g.current_opt;
        }
        g.act(key);
    }
}

} // namespace b800
