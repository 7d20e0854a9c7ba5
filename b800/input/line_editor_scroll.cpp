#include <algorithm>
#include <cstring>

#include "b800/input/edit.h"
#include "b800/input/edit_row_internal.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/input/line_editor_text_internal.h"
#include "b800/pc/heap.h"
#include "b800/screen/screen.h"

namespace b800 {

namespace {

// The cursor index into the text and the first index shown, with the window's width.
class view_state {
  public:
    explicit view_state(int width) : width_(width) {}

    int cursor_column() const { return current_ - top_ + 1; }
    int first_shown() const { return top_; }
    int current() const { return current_; }

    // `column` is the cursor column before the key that moves.
    void right(int column, int length) {
        // The cursor may stand at index length, one behind the last character, but no further.
        if (current_ < length) {
            ++current_;
            // In the last column the view moves along with the cursor. With width 10, index 9 and
            // top 0 become 10 and 1, so the cursor stays in column 10.
            if (column == width_) {
                ++top_;
            }
        }
    }
    void left(int column) {
        if (column > 1) {
            --current_;
        } else if (current_ > 0) {
            --current_;
            --top_;
        }
    }
    void end(int length) {
        // A text of 10 in a width of 10 gets top 1, which puts the cursor behind it in column 10.
        // A shorter text keeps its present scroll.
        if (length >= width_) {
            top_ = length - width_ + 1;
        }
        current_ = length;
    }
    void home() { current_ = top_ = 0; }
    // A click on a column of the view puts the cursor there, or just after the text.
    void place(int column, int length) { current_ = std::min(top_ + column - 1, length); }

  private:
    int width_;
    int current_ = 0;
    int top_ = 0;
};

} // namespace

std::uint16_t getxxs(char* str, int maxchar) {
    detail::working_text work(str, maxchar, 2);
    const int width = scr.right - scr.left + 1;
    auto view = pc::heap_bytes_alloc(static_cast<std::size_t>(width) + 1);
    if (!work.obtained() || !view) {
        return keys::esc;
    }
    char* text = work.text();
    char* shown = reinterpret_cast<char*>(view.get());
    view_state state(width);
    bool insert_mode = false;
    int cur_size = 1;
    // An offered text stands until the first key or click: a typed character replaces it.
    bool offered = typing_replaces_offered_text && work.length() > 0;
    for (;;) {
        // The rightmost column never shows text: the cursor stands there after the last
        // character shown.
        const int length = work.length();
        const int count = std::min(width - 1, length - state.first_shown());
        std::memcpy(shown, text + state.first_shown(), static_cast<std::size_t>(count));
        shown[count] = '\0';
        ceol(1, 1);
        print(1, 1, shown);
        gotoxy(state.cursor_column(), 1);

        const std::uint16_t key = read_key_or_mouse([&](const mouse_action& a) {
            const auto clicked = detail::clicked_edit_column(a);
            if (!clicked) {
                return mouse_keys::none;
            }
            state.place(*clicked, work.length());
            offered = false;
            return mouse_keys::changed;
        });
        if (offered && key != 0) { // code 0 is a click, which clears the offer itself
            offered = false;
            if (keys::is_printable(keys::char_of(key))) {
                text[0] = '\0';
                state.home();
            }
        }
        const int column = state.cursor_column();
        const bool on_char = state.current() < work.length();
        switch (key) {
        case keys::esc:
            return keys::esc;
        case keys::enter:
            work.copy_to(str);
            return keys::enter;
        case keys::backspace:
            if (state.current() > 0) {
                if (on_char) {
                    delmidch(text, state.current() - 1);
                } else {
                    dellastch(text);
                }
                state.left(column);
            }
            break;
        case keys::ins:
            insert_mode = !insert_mode;
            cur_size = 3 - cur_size;
            cursor(cur_size);
            break;
        case keys::right:
            state.right(column, length);
            break;
        case keys::left:
            state.left(column);
            break;
        case keys::end:
            state.end(length);
            break;
        case keys::home:
            state.home();
            break;
        default:
            // A full text takes no character, not even over another one.
            if (keys::is_printable(keys::char_of(key)) && !work.full()) {
                const char ch = static_cast<char>(key & 0xFF);
                if (!on_char) {
                    appendch(text, ch);
                } else if (insert_mode) {
                    insertch(text, ch, state.current());
                } else {
                    overwrite(text, ch, state.current());
                }
                state.right(column, work.length());
            }
            break;
        }
    }
}

} // namespace b800
