#include "formats/picture.h"

#include <string>

namespace b800::formats {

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

std::string size_text(long width, long height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace b800::formats
