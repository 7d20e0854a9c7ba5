/*
 * Cuts text to what is left of one row of the active window before handing it to print, measuring
 * the window from scr's inclusive edges.
 */
#include "b800/dialog/clipped_print_internal.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "b800/screen/screen.h"

namespace b800::detail {

int window_width() {
    return scr.right - scr.left + 1;
}

int window_height() {
    return scr.bottom - scr.top + 1;
}

void print_clipped(int x, int y, const char* text, std::size_t length) {
    const int width = window_width();
    x = std::max(x, 1);
    if (y < 1 || y > window_height() || x > width) {
        return;
    }
    // A row of the widest text mode, and its terminator.
    std::array<char, 256> row;
    // With width 60 and x 58, three columns remain (58 to 60); the 255 cap keeps a byte for the
    // terminator.
    const std::size_t room = std::min<std::size_t>(width - x + 1, row.size() - 1);
    const std::size_t count = std::min(length, room);
    if (count == 0) {
        return;
    }
    std::memcpy(row.data(), text, count);
    row[count] = '\0';
    print(x, y, row.data());
}

void print_clipped(int x, int y, const char* text) {
    print_clipped(x, y, text, std::strlen(text));
}

} // namespace b800::detail
