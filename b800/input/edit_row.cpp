/*
 * Runs the one-row editor as a loop that handles a key at the top and reads the next at the
 * bottom, so the first pass, with key 0, sets the cursor and draws before any waiting. A pass
 * settles the offered text, moves the cursor, clamps it, tests for an ending key, and only then
 * edits and redraws. Edits go straight into the buffer passed in; whether they are kept after Esc
 * is for the caller to decide.
 */
#include "b800/input/edit_row_internal.h"

#include <algorithm>
#include <cstring>

#include "b800/input/edit.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"

namespace b800::detail {

namespace {
int length_of(const char* text) {
    return static_cast<int>(std::strlen(text));
}

// Stores `ch` at the cursor; false when the text has no room for it.
bool type_at(char* text, int limit, int column, bool insert_mode, char ch) {
    const int length = length_of(text);
    // In "abc" columns 1 to 3 lie on a character; column 4 is just after the text.
    const bool on_char = column <= length;
    if (on_char && !insert_mode) {
        overwrite(text, ch, column - 1); // replaces also when the text is full
        return true;
    }
    if (length >= limit) {
        return false;
    }
    if (on_char) {
        insertch(text, ch, column - 1);
    } else {
        appendch(text, ch);
    }
    return true;
}
} // namespace

void redraw_edit_row(const char* text, int column) {
    alt_screen(1);
    ceol(1, 1);
    print(1, 1, text);
    gotoxy(column, 1);
    alt_screen(0);
}

std::optional<int> clicked_edit_column(const mouse_action& a) {
    const auto cell = cell_in_active_region(a);
    if (a.what != mouse_action::kind::press || a.button != 0 || !cell || cell->y != 1) {
        return std::nullopt;
    }
    return cell->x;
}

std::uint16_t edit_row(char* text, int limit, int& column, bool (*ends)(std::uint16_t key),
                       const mouse_to_key& other_mouse) {
    bool insert_mode = false;
    // An offered text stands until the first key or click: a typed character replaces it. Code
    // 0 (the first pass, a click) is no key.
    bool offered = typing_replaces_offered_text && text[0] != '\0';
    std::uint16_t key = 0;
    for (;;) {
        if (offered && key != 0) {
            offered = false;
            // Emptying the text here, before the key is handled below, lets the same key be stored
            // as its first character.
            if (keys::is_printable(keys::char_of(key))) {
                text[0] = '\0';
                column = 1;
            }
        }
        switch (key) {
        case keys::left:
            --column;
            break;
        case keys::right:
            ++column;
            break;
        case keys::ins:
            insert_mode = !insert_mode;
            break;
        case keys::home:
            column = 1;
            break;
        case keys::end:
            column = length_of(text) + 1;
            break;
        default:
            break;
        }
        cursor(insert_mode ? 2 : 1);
        // Left at column 1, Right at the end and a click past the text are all brought back here,
        // before the return, so the caller gets a valid column.
        column = std::clamp(column, 1, length_of(text) + 1);

        if (key == keys::esc || ends(key)) {
            return key;
        }
        if (key == keys::backspace) {
            if (column > 1) {
                // In "abc", column 3 erases index 1, the b; column 4 is past the end and drops the
                // c.
                if (column <= length_of(text)) {
                    delmidch(text, column - 2);
                } else {
                    dellastch(text);
                }
                --column;
            }
        } else if (keys::is_printable(keys::char_of(key)) &&
                   type_at(text, limit, column, insert_mode, keys::char_of(key))) {
            ++column;
        }
        redraw_edit_row(text, column);
        key = read_key_or_mouse([&column, &offered, &other_mouse](const mouse_action& a) {
            if (const auto clicked = clicked_edit_column(a)) {
                column = *clicked; // kept within the text on the next pass
                offered = false;
                return mouse_keys::changed;
            }
            return other_mouse ? other_mouse(a) : mouse_keys::none;
        });
    }
}

} // namespace b800::detail
