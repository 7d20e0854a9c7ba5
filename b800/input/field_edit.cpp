#include <algorithm>
#include <cstring>

#include "b800/input/edit.h"
#include "b800/input/edit_row_internal.h"
#include "b800/input/field.h"
#include "b800/input/field_mouse_internal.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/pc/heap.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/scoped_window.h"

namespace b800 {

namespace {

bool accepts(std::uint16_t key) {
    return key == keys::tab || key == keys::shift_tab || key == keys::enter;
}

bool typed_character(std::uint8_t ch) {
    return ch >= 0x20 && ch <= 0x7E;
}

// Stores `ch` at the cursor by the line editor's rules; false when the text has no room.
bool type_at(char* text, int column, bool insert_mode, int maxchar, char ch) {
    const int len = static_cast<int>(std::strlen(text));
    const bool on_character = column <= len;
    if (on_character && !insert_mode) {
        overwrite(text, ch, column - 1);
        return true;
    }
    if (len >= maxchar) {
        return false;
    }
    if (on_character) {
        insertch(text, ch, column - 1);
    } else {
        appendch(text, ch);
    }
    return true;
}

} // namespace

std::uint16_t getfield(char* str, int maxchar, std::int16_t* cur_pos) {
    maxchar = std::clamp(maxchar, 0, field_max_length);
    auto work = pc::heap_bytes_alloc(static_cast<std::size_t>(maxchar) + 3);
    if (!work) {
        return keys::esc;
    }
    char* text = reinterpret_cast<char*>(work.get());
    const std::size_t start_len = std::min(std::strlen(str), static_cast<std::size_t>(maxchar));
    std::memcpy(text, str, start_len);
    text[start_len] = '\0';

    // Only the low byte of the stored column counts, as a signed value.
    int column = static_cast<std::int8_t>(*cur_pos & 0xFF);
    bool insert_mode = false;
    std::uint16_t key = 0;
    cursor(1);
    for (;;) {
        if (key == keys::left) {
            --column;
        } else if (key == keys::right) {
            ++column;
        } else if (key == keys::ins) {
            insert_mode = !insert_mode;
        } else if (key == keys::home) {
            column = 1;
        } else if (key == keys::end) {
            column = static_cast<int>(std::strlen(text)) + 1;
        }
        cursor(insert_mode ? 2 : 1);
        column = std::clamp(column, 1, static_cast<int>(std::strlen(text)) + 1);

        if (key == keys::esc || accepts(key)) {
            if (accepts(key)) {
                std::strcpy(str, text);
            }
            *cur_pos = static_cast<std::int16_t>(column);
            return key;
        }
        if (key == keys::backspace) {
            if (column > 1) {
                if (column <= static_cast<int>(std::strlen(text))) {
                    delmidch(text, column - 2);
                } else {
                    dellastch(text);
                }
                --column;
            }
        } else if (typed_character(key & 0xFF)) {
            if (type_at(text, column, insert_mode, maxchar, static_cast<char>(key & 0xFF))) {
                ++column;
            }
        }
        detail::redraw_edit_row(text, column);

        key = read_key_or_mouse([&column](const mouse_action& a) {
            if (const auto clicked = detail::clicked_edit_column(a)) {
                column = *clicked; // kept within the text on the next pass
                return mouse_keys::changed;
            }
            return detail::click_on_form(a) ? keys::tab : mouse_keys::none;
        });
    }
}

std::uint16_t win_getfield(int x, int y, const char* frame_attr, const char* title,
                           std::uint8_t frame_color, std::uint8_t win_color, char* str, int maxchar,
                           std::int16_t* cur_pos) {
    maxchar = std::clamp(maxchar, 0, field_max_length);
    const scoped_restore keep_current(scr.current);
    // With the window table full the edit runs in the active window, which stays open.
    const scoped_window field(
        win_make(x, y, maxchar + 1, 1, frame_attr, title, frame_color, win_color));
    scr.update = 1;
    return getfield(str, maxchar, cur_pos);
}

} // namespace b800
