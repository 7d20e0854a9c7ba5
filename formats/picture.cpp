/*
 * Checks picture sizes, creates blank pictures and copies parts of them. The functions that
 * allocate do not check the size themselves, so callers ask size_allowed first.
 */
#include "formats/picture.h"

#include <string>

namespace b800::formats {

// The sides are tested before the casts, so no negative number reaches the product. A width of
// 65535 passes with 256 rows (16776960 cells) but not with 257.
bool size_allowed(long width, long height) {
    return width >= 1 && height >= 1 && width <= largest_side && height <= largest_side &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= largest_cells;
}

picture make_picture(int width, int height, std::uint8_t attribute) {
    picture pic;
    pic.width = width;
    pic.height = height;
    pic.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                     pc::cell{blank_char, attribute});
    return pic;
}

picture cropped(const picture& pic, int left, int top, int width, int height) {
    // Everything but the cells stays: the part is the same piece.
    picture part = pic;
    part.width = width;
    part.height = height;
    part.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                      blank_cell);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const long from_col = long{left} + col;
            const long from_row = long{top} + row;
            // Only the far edges need testing, as `left` and `top` are at least 0. From column 70
            // of 80, a width of 20 copies ten columns and leaves ten blank.
            if (from_col < pic.width && from_row < pic.height) {
                part.at(col, row) = pic.at(static_cast<int>(from_col), static_cast<int>(from_row));
            }
        }
    }
    return part;
}

std::string size_text(long width, long height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace b800::formats
