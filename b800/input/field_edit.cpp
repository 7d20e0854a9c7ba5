#include <algorithm>
#include <cstring>

#include "b800/input/edit_row_internal.h"
#include "b800/input/field.h"
#include "b800/input/field_mouse_internal.h"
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
    const int low_byte = *cur_pos & 0xFF;
    int column = low_byte < 0x80 ? low_byte : low_byte - 0x100;
    // A click on another field of a running form ends this one as Tab does.
    const std::uint16_t key =
        detail::edit_row(text, maxchar, column, accepts, [](const mouse_action& a) {
            return detail::click_on_form(a) ? keys::tab : mouse_keys::none;
        });
    if (accepts(key)) {
        std::strcpy(str, text);
    }
    *cur_pos = static_cast<std::int16_t>(column);
    return key;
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
