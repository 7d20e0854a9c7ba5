#include "b800/input/line_editor.h"

#include <algorithm>

#include "b800/input/edit.h"
#include "b800/input/edit_row_internal.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor_text_internal.h"
#include "b800/screen/screen.h"

namespace b800 {

std::uint16_t getxs(char* str, int maxchar) {
    detail::working_text work(str, maxchar, 0);
    if (!work.obtained()) {
        return keys::esc;
    }
    char* text = work.text();
    bool insert_mode = false;
    int column = work.length() + 1; // 1-based; length + 1 is just after the text
    std::uint16_t key = 0;          // the first pass has no key
    for (;;) {
        const int length = work.length();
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
            column = length + 1;
            break;
        default:
            break;
        }
        cursor(insert_mode ? 2 : 1);
        column = std::min({std::max(column, 1), length + 1, work.limit() + 1});

        if (key == keys::esc) {
            return keys::esc;
        }
        if (key == keys::enter) {
            work.copy_to(str);
            return keys::enter;
        }
        const bool on_char = column <= length;
        if (key == keys::backspace) {
            if (column > 1) {
                if (on_char) {
                    delmidch(text, column - 2);
                } else {
                    dellastch(text);
                }
                --column;
            }
        } else if (detail::is_typed_char(key)) {
            const char ch = static_cast<char>(key & 0xFF);
            bool stored = true;
            if (!insert_mode && on_char) {
                overwrite(text, ch, column - 1); // replaces also when the text is full
            } else if (work.full()) {
                stored = false;
            } else if (on_char) {
                insertch(text, ch, column - 1);
            } else {
                appendch(text, ch);
            }
            if (stored) {
                ++column;
            }
        }
        detail::redraw_edit_row(text, column);
        key = read_key_or_mouse([&column](const mouse_action& a) {
            const auto clicked = detail::clicked_edit_column(a);
            if (!clicked) {
                return mouse_keys::none;
            }
            column = *clicked; // kept within the text on the next pass
            return mouse_keys::changed;
        });
    }
}

} // namespace b800
