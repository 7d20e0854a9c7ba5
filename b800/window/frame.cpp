#include <algorithm>
#include <array>
#include <cstring>

#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/window.h"

namespace b800 {

namespace {

// The border lines are built in a work area of 255 bytes: two corners, the line, the NUL.
constexpr int max_frame_width = 252;

struct frame_chars {
    char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// The six characters of a frame string; a string cut short gets blanks for the missing ones,
// so nothing is read past its end.
frame_chars read_frame(const char* array) {
    std::array<char, 6> c;
    c.fill(' ');
    for (std::size_t i = 0; i < c.size() && array[i] != '\0'; ++i) {
        c[i] = array[i];
    }
    return {c[0], c[1], c[2], c[3], c[4], c[5]};
}

void put(int x, int y, const char* string) {
    dma_print(&x, &y, string);
}

void put_char(int x, int y, char ch) {
    const char string[2] = {ch, '\0'};
    put(x, y, string);
}

void put_line(int x, int y, char first, char middle, char last, int width) {
    std::array<char, max_frame_width + 3> line;
    line[0] = first;
    std::fill_n(line.begin() + 1, width, middle);
    line[width + 1] = last;
    line[width + 2] = '\0';
    put(x, y, line.data());
}

// Keeps the cell's character and foreground and turns its background black. The cell is read
// through the BIOS at the hardware cursor, so this is right only while output goes to the
// displayed page.
void shade(int x, int y) {
    gotoxy(x, y);
    char ch = 0;
    char attr = 0;
    readxy(&ch, &attr);
    int fore = 0;
    int back = 0;
    what_color(static_cast<std::uint8_t>(attr), &fore, &back);
    scr.current = static_cast<std::uint8_t>(fore);
    printchr(x, y, ch);
}

bool has_frame(const char* array) {
    return array != nullptr && array[0] != '\0';
}

} // namespace

void draw_frame(int x, int y, int width, int height, const char* array, const char* title,
                std::uint8_t attribute) {
    if (!has_frame(array)) {
        return;
    }
    width = std::clamp(width, 0, max_frame_width);
    height = std::max(height, 0);
    const frame_chars f = read_frame(array);
    const scoped_restore keep_current(scr.current, attribute);

    put_line(x, y, f.top_left, f.horizontal, f.top_right, width);
    if (title != nullptr) {
        const int length = static_cast<int>(std::strlen(title));
        if (length <= width) {
            put(x + width / 2 - length / 2 + 1, y, title);
        }
    }
    for (int r = y + 1; r <= y + height; ++r) {
        put_char(x, r, f.vertical);
        put_char(x + width + 1, r, f.vertical);
    }
    put_line(x, y + height + 1, f.bottom_left, f.horizontal, f.bottom_right, width);
}

void draw_frameshdw(int x, int y, int width, int height, const char* array, const char* title,
                    std::uint8_t attribute) {
    const scoped_restore keep_current(scr.current);
    draw_frame(x, y, width, height, array, title, attribute);
    width = std::clamp(width, 0, max_frame_width);
    height = std::max(height, 0);
    // The shadow stops at the edges of the screen.
    if (y + height + 1 < scr.rows) {
        for (int c = x + 1; c <= x + width + 1; ++c) {
            shade(c, y + height + 2);
        }
    }
    if (x + width + 1 < scr.columns) {
        // A frame on the last row has no shadow below it, so the right shadow ends on that row
        // too: a cell below the screen would scroll the whole screen up.
        const int last_row = std::min<int>(y + height + 2, scr.rows);
        for (int r = y + 1; r <= last_row; ++r) {
            shade(x + width + 2, r);
        }
    }
}

} // namespace b800
