/*
 * Holds a copy of the display as character and attribute bytes and answers questions about it by
 * 1-based column and row. screen_of fills it from the page being displayed, so what the program
 * draws later does not change a screen already taken. Single-cell reads go through one
 * bounds-checked offset, and the text methods build on those reads.
 */
#include "b800/testing/screen.h"

#include <stdexcept>
#include <utility>

#include "b800/pc/code_page.h"
#include "b800/pc/display_page.h"
#include "b800/pc/text_page.h"
#include "b800/testing/attributes.h"

namespace b800::testing {

screen::screen() : screen(80, 25, std::vector<std::uint8_t>(80 * 25 * 2), cursor_info{}, 3) {}

screen::screen(int columns, int rows, std::vector<std::uint8_t> cells, cursor_info cursor, int mode)
    : columns_(columns), rows_(rows), cells_(std::move(cells)), cursor_(cursor), mode_(mode) {
    // The size is checked on cells_, since the parameter has been moved from. Testing for values
    // below 1 first keeps a negative size from turning huge in the casts.
    if (columns < 1 || rows < 1 ||
        cells_.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) * 2) {
        throw std::invalid_argument("a screen's cells do not fit its size");
    }
}

screen screen::from_image(std::span<const std::uint8_t> image) {
    if (image.size() != pc::page_bytes) {
        throw std::invalid_argument("a screen image holds 4000 bytes");
    }
    return screen(pc::page_columns, pc::page_rows,
                  std::vector<std::uint8_t>(image.begin(), image.end()), cursor_info{}, 3);
}

std::size_t screen::offset(int col, int row) const {
    if (col < 1 || col > columns_ || row < 1 || row > rows_) {
        throw std::out_of_range("no cell at column " + std::to_string(col) + ", row " +
                                std::to_string(row));
    }
    // Two bytes per cell: column 3 of row 2 on 80 columns is (1 * 80 + 2) * 2 = 164, with its
    // attribute at 165.
    return (static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
            static_cast<std::size_t>(col - 1)) *
           2;
}

std::uint8_t screen::ch(int col, int row) const {
    return cells_[offset(col, row)];
}
std::uint8_t screen::attr(int col, int row) const {
    return cells_[offset(col, row) + 1];
}
std::string screen::attr_name(int col, int row) const {
    return attribute_name(attr(col, row));
}
bool screen::has_attr(int col, int row, std::string_view name) const {
    return attr(col, row) == attribute(name);
}

std::string screen::text(int row, int col, int length) const {
    if (length < 0) {
        // From column 75 of 80 this gives 6 characters, the last column included. A longer
        // explicit length is not cut short but throws at the first cell outside.
        length = columns_ - col + 1;
    }
    std::string s;
    for (int c = col; c < col + length; ++c) {
        s += static_cast<char>(ch(c, row));
    }
    return s;
}

std::string screen::utf8(int row, int col, int length) const {
    std::string s;
    for (char c : text(row, col, length)) {
        // The cast back to unsigned keeps bytes from 80h up from becoming negative. One cell may
        // give several UTF-8 bytes, so positions in the result are not columns.
        pc::append_utf8(s, pc::glyph_of(static_cast<std::uint8_t>(c)));
    }
    return s;
}

std::string screen::rect_text(int col, int row, int width, int height) const {
    std::string s;
    for (int r = row; r < row + height; ++r) {
        if (r > row) {
            s += '\n';
        }
        s += text(r, col, width);
    }
    return s;
}

screen screen_of(pc::machine& m) {
    const pc::displayed_page page = pc::displayed_page_of(m);
    std::vector<std::uint8_t> cells;
    cells.reserve(static_cast<std::size_t>(page.width()) * page.height() * pc::cell_bytes);
    pc::row_scratch scratch{};
    for (int row = 0; row < page.height(); ++row) {
        for (const pc::cell shown : page.row(row, scratch)) {
            // Character before attribute, the order offset and attr rely on.
            cells.push_back(shown.ch);
            cells.push_back(shown.attr);
        }
    }
    // The page counts its cursor from 0, cursor_info from 1.
    cursor_info cursor{page.cursor_col + 1, page.cursor_row + 1, m.cursor_start, m.cursor_end};
    return screen(page.width(), page.height(), std::move(cells), cursor, m.mode);
}

} // namespace b800::testing
