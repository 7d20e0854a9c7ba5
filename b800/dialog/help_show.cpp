#include <algorithm>

#include "b800/dialog/clipped_print_internal.h"
#include "b800/dialog/help.h"
#include "b800/dialog/help_copy_internal.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/util/strings.h"

namespace b800 {

namespace {

constexpr std::uint8_t text_attr = 0x70;
constexpr std::uint8_t link_attr = 0x71;
constexpr std::uint8_t selected_attr = 0x0F;
constexpr char more_above = '\x18'; // ↑
constexpr char more_below = '\x19'; // ↓

// Prints each link's text over its first occurrence in the line; a later link covers an
// earlier one where they overlap.
void highlight_links(const helppage& ht, const char* line, int y, int selected, int width) {
    const scoped_restore keep_current(scr.current);
    for (int j = 0; j < ht.nlabel; ++j) {
        const char* link = ht.label[j];
        if (link[0] == '\0') {
            continue;
        }
        const int col = strdisp(line, link);
        if (col < 1 || col > width) {
            continue;
        }
        scr.current = j == selected ? selected_attr : scr.inverse;
        detail::print_clipped(col, y, link);
    }
}

// Draws the visible lines off-screen and shows them at once.
void draw_page(const helppage& ht, int top, int selected, int height, int width) {
    alt_screen(1);
    cls();
    for (int y = 1; y <= height && top + y - 1 < ht.nline; ++y) {
        const char* line = ht.page_buffer[top + y - 1];
        detail::print_clipped(1, y, line);
        highlight_links(ht, line, y, selected, width);
    }
    // Arrows in the last column tell that the page goes on above or below the window.
    if (top > 0) {
        printchr(width, 1, more_above);
    }
    if (top + height < ht.nline) {
        printchr(width, height, more_below);
    }
    alt_screen(0);
}

// Pushes a copy of the selected link on the history and returns it; nullptr when the page has
// no link to follow there, the history is full or the copy cannot be made.
char* follow_link(helppage& ht, int selected) {
    if (ht.nstack >= help_max_history || selected < 0 || selected >= ht.nlabel ||
        ht.label[selected][0] == '\0') {
        return nullptr;
    }
    char* copy = detail::help_copy(ht.label[selected], help_label_chars);
    if (copy != nullptr) {
        ht.stack[ht.nstack++] = copy;
    }
    return copy;
}

// Pops the current page's label and returns the previous one; nullptr on the first page.
char* go_back(helppage& ht) {
    if (ht.nstack <= 1) {
        return nullptr;
    }
    --ht.nstack;
    detail::help_release(ht.stack[ht.nstack]);
    return ht.stack[ht.nstack - 1];
}

// The link drawn under a click on row `y` of the page, or -1: where the page draws it, the
// later of two overlapping links.
int link_at(const helppage& ht, int top, int x, int y, int width) {
    if (top + y - 1 >= ht.nline) {
        return -1;
    }
    const char* line = ht.page_buffer[top + y - 1];
    int found = -1;
    for (int j = 0; j < ht.nlabel; ++j) {
        const char* link = ht.label[j];
        const int col = link[0] == '\0' ? 0 : strdisp(line, link);
        if (col >= 1 && col <= width && x >= col && x < col + static_cast<int>(std::strlen(link))) {
            found = j;
        }
    }
    return found;
}

bool has_links(const helppage& ht) {
    return ht.nlabel > 0 && ht.label[0][0] != '\0';
}

// The first line whose text shows link `j` within the window's width, or -1.
int line_of_link(const helppage& ht, int j, int width) {
    for (int i = 0; i < ht.nline; ++i) {
        const int col = strdisp(ht.page_buffer[i], ht.label[j]);
        if (col >= 1 && col <= width) {
            return i;
        }
    }
    return -1;
}

int wrapped(int selected, int count) {
    if (selected < 0) {
        return count - 1;
    }
    return selected > count - 1 ? 0 : selected;
}

} // namespace

bool help_arrows_step_links = false;

char* hptf_show(helppage* ht) {
    int top = 0;
    int selected = 0;
    cursor(0);
    const int height = scr.bottom - scr.top + 1;
    const int width = scr.right - scr.left + 1;
    scr.normal = text_attr;
    scr.inverse = link_attr;
    // With the option on and links to choose, Up and Down step through them.
    const bool arrows_step = help_arrows_step_links && has_links(*ht);
    for (;;) {
        selected = wrapped(selected, ht->nlabel);
        top = std::clamp(top, 0, std::max(0, ht->nline - height));
        draw_page(*ht, top, selected, height, width);

        char* next = nullptr;
        // A click on a link follows it, the right button goes back, a click outside the
        // window leaves; the wheel turns a page a step.
        const auto on_mouse = [&](const mouse_action& a) -> std::uint16_t {
            if (a.what == mouse_action::kind::wheel) {
                top += a.wheel * height; // a page a step
                return mouse_keys::changed;
            }
            if (a.what != mouse_action::kind::press) {
                return mouse_keys::none;
            }
            if (a.button == 1) {
                return keys::alt_f1; // the right button goes back
            }
            const auto cell = cell_in_active_region(a);
            if (!cell) {
                return keys::esc; // outside the help window: as Esc
            }
            if (a.button != 0) {
                return mouse_keys::none;
            }
            const int link = link_at(*ht, top, cell->x, cell->y, width);
            if (link < 0) {
                return mouse_keys::none;
            }
            selected = link;
            return keys::enter;
        };
        const std::uint16_t key = read_key_or_mouse(on_mouse);
        switch (key) {
        case keys::enter:
            next = follow_link(*ht, selected);
            break;
        case keys::alt_f1:
            next = go_back(*ht);
            break;
        case keys::esc:
            return nullptr;
        case keys::down:
            ++(arrows_step ? selected : top);
            break;
        case keys::up:
            --(arrows_step ? selected : top);
            break;
        case keys::right:
            ++selected;
            break;
        case keys::left:
            --selected;
            break;
        case keys::pgdn:
            top += help_arrows_step_links ? height : 0;
            break;
        case keys::pgup:
            top -= help_arrows_step_links ? height : 0;
            break;
        default:
            break;
        }
        if (next != nullptr) {
            return next;
        }
        const bool stepped =
            key == keys::up || key == keys::down || key == keys::left || key == keys::right;
        if (help_arrows_step_links && has_links(*ht) && stepped) {
            // The text follows the selection, so the selected link is always in sight.
            selected = wrapped(selected, ht->nlabel);
            const int line = line_of_link(*ht, selected, width);
            if (line >= 0 && line < top) {
                top = line;
            } else if (line >= top + height) {
                top = line - height + 1;
            }
        }
    }
}

} // namespace b800
