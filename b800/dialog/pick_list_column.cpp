/*
 * Lets the user pick one entry of a pointer array by keys, mouse or incremental search. The loop
 * in run draws the page when needed, waits for input, then searches, moves or returns. The
 * highlighted entry must stay on the page, because its row is computed from its distance to the
 * page's first entry. Up and Down repaint just the rows they touch; paging and searching ask for a
 * full redraw.
 */
#include <algorithm>
#include <array>
#include <cstddef>

#include "b800/dialog/clipped_print_internal.h"
#include "b800/dialog/pick_list.h"
#include "b800/dialog/pick_list_mouse_internal.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "b800/screen/screen.h"
#include "b800/util/strings.h"

namespace b800 {

namespace {

// The search text and its terminator.
constexpr int search_size = 5201;

unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

int leading_blanks(const char* s) {
    int n = 0;
    while (s[n] == ' ') {
        ++n;
    }
    return n;
}

class selection_list {
  public:
    // The window must already be active here, since its height is read once and used until the
    // list closes. An empty list leaves last at -1.
    explicit selection_list(const char* const* entries) : ptr(entries) {
        while (ptr[last + 1] != nullptr) {
            ++last;
        }
        height = detail::window_height();
    }

    bool empty() const { return last < 0; }

    int run() {
        bool redraw = true;
        for (;;) {
            if (redraw) {
                draw_page();
                redraw = false;
            }
            char ch = 0;
            char ext = 0;
            get_key_or_mouse(&ch, &ext, [this](const mouse_action& a) { return on_mouse(a); });
            if (keys::is_printable(ch)) {
                search_for(ch);
                redraw = true;
                continue;
            }
            // Input that is not printable ends the search, so the next character typed starts a
            // new one.
            sub_search = 0;
            if (ch == keys::char_of(keys::enter)) {
                return current_opt;
            }
            if (ch == keys::char_of(keys::esc)) {
                return -1;
            }
            if (ch == 0) {
                // With both codes zero there is no scan code to act on and the page is drawn
                // again; otherwise move decides.
                redraw = ext == 0 || move(ext);
            }
        }
    }

  private:
    std::uint16_t on_mouse(const mouse_action& a) {
        return detail::pick_list_mouse(
            a, current_opt,
            [this](window_cell cell) {
                // Rows count from 1: with top_opt 20, a click on row 3 gives entry 22.
                const int index = top_opt + cell.y - 1;
                return index <= last ? index : -1;
            },
            [this](int index) {
                current_opt = index;
                // sub_option refers to the entry highlighted before, so a running search cannot go
                // on from the new one.
                sub_search = 0;
            });
    }

    int row() const { return current_opt - top_opt + 1; }

    void draw_entry(int index, int y, std::uint8_t attribute) {
        scr.current = attribute;
        detail::print_clipped(1, y, ptr[index]);
        scr.current = scr.normal;
    }

    void draw_page() {
        alt_screen(1);
        cls();
        for (int y = 1; y <= height && top_opt + y - 1 <= last; ++y) {
            const int index = top_opt + y - 1;
            draw_entry(index, y, index == current_opt ? scr.inverse : scr.normal);
        }
        alt_screen(0);
    }

    // Moves the highlight by the key; true when the whole page must be drawn again.
    bool move(char scan) {
        const int y = row();
        switch (scan) {
        case keys::scan_of(keys::down):
            if (current_opt < last) {
                // The old row loses its highlight before any scrolling, which would otherwise
                // carry the highlighted copy along.
                draw_entry(current_opt, y, scr.normal);
                ++current_opt;
                if (y < height) {
                    draw_entry(current_opt, y + 1, scr.inverse);
                } else {
                    // At the bottom row the page moves instead of the highlight: with height 10,
                    // going from entry 9 to 10 changes top_opt from 0 to 1 and stays on row 10.
                    scroll_up(1);
                    ++top_opt;
                    draw_entry(current_opt, y, scr.inverse);
                }
            }
            return false;
        case keys::scan_of(keys::up):
            if (y > 1) {
                draw_entry(current_opt, y, scr.normal);
                --current_opt;
                draw_entry(current_opt, y - 1, scr.inverse);
            } else if (current_opt > 0) {
                draw_entry(current_opt, 1, scr.normal);
                scroll_down(1);
                --top_opt;
                --current_opt;
                draw_entry(current_opt, 1, scr.inverse);
            }
            return false;
        case keys::scan_of(keys::pgdn):
            if (top_opt == last) {
                return false;
            }
            offset = current_opt - top_opt;
            // With height 10, last 24, top 10 and highlight 13, the first PgDn gives top 20 and
            // highlight 23, the next gives 24 for both.
            top_opt = std::min(top_opt + height, last);
            current_opt = std::min(top_opt + offset, last);
            return true;
        case keys::scan_of(keys::pgup):
            if (top_opt == 0) {
                return false;
            }
            offset = current_opt - top_opt;
            top_opt -= height;
            current_opt = top_opt + offset;
            // Less than a page from the start, the list goes to its first page and the highlight
            // keeps its row: top 4 and highlight 6 become 0 and 2.
            if (top_opt < 0) {
                top_opt = 0;
                current_opt = offset;
            }
            return true;
        default:
            return false;
        }
    }

    // The first entry that begins, after its leading blanks, with the search text.
    int find_entry() const {
        for (int i = 0; i <= last; ++i) {
            const char* text = ptr[i] + leading_blanks(ptr[i]);
            if (pos(text, search.data()) == 0) {
                return i;
            }
        }
        return -1;
    }

    // The offset is taken before the highlight changes, as search_for uses it to keep the row. For
    // "  alpha" and the search text "al", sub_option becomes 4, the index of the "p".
    void jump_to(int index) {
        offset = current_opt - top_opt;
        current_opt = index;
        sub_option = leading_blanks(ptr[index]) + sub_search;
    }

    void search_for(char ch) {
        if (sub_search == 0) {
            search[0] = ch;
            search[1] = '\0';
            sub_search = 1;
            const int hit = find_entry();
            if (hit < 0) {
                sub_search = 0;
                return;
            }
            jump_to(hit);
        } else if (sub_search == search_size - 1) {
            sub_search = 0; // no entry can be this long: the search ends
            return;
        } else {
            search[sub_search++] = ch;
            search[sub_search] = '\0';
            const char* highlighted = ptr[current_opt];
            // While the highlighted entry still matches, no scan is needed. The entry's terminator
            // never equals a printable character, so the index cannot run past its end. With
            // "beta" and "brown", "b" picks "beta" and a following "r" fails here and finds
            // "brown".
            if (fold(highlighted[sub_option]) == fold(ch)) {
                ++sub_option;
            } else if (const int hit = find_entry(); hit >= 0) {
                jump_to(hit);
            } else {
                // Nothing matches the longer text: the highlight stays and the search is dropped.
                sub_search = 0;
                return;
            }
        }
        if (current_opt < top_opt || current_opt > top_opt + height - 1) {
            // A hit outside the page keeps the old row where it can: offset 3 and a hit at 40 give
            // top 37, while a hit at 1 gives top 0.
            top_opt = std::max(current_opt - offset, 0);
        }
    }

    const char* const* ptr;
    int last = -1;
    int height = 0;
    int current_opt = 0;
    int top_opt = 0;
    // Distance of the highlight from the top of the page, saved before a jump or a page turn.
    int offset = 0;
    std::array<char, search_size> search{};
    // Number of search characters held; 0 means no search is running.
    int sub_search = 0;
    // Index in the highlighted entry that the next typed character is compared with; meaningful
    // only during a search.
    int sub_option = 0;
};

} // namespace

int list_selection(const char* const* ptr) {
    selection_list list(ptr);
    // Set before the empty test so that the early return leaves the same attribute as a normal
    // one.
    scr.current = scr.normal;
    if (list.empty()) {
        return -1;
    }
    int start = 0;
    int end = 0;
    // Read before the cursor is hidden, so that the caller's shape is the one restored.
    what_cursor(&start, &end);
    cursor(0);
    const int chosen = list.run();
    scr.current = scr.normal;
    set_cursor(start, end);
    return chosen;
}

} // namespace b800
