#pragma once
// Pages the format tests write and read back.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/picture.h"

namespace b800::formats::testing {

inline std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Writes `text` (code page 437) from 0-based (col, row) in `attr`.
inline void put_text(picture& pic, int col, int row, std::string_view text, std::uint8_t attr) {
    for (char c : text) {
        pic.at(col++, row) = {static_cast<std::uint8_t>(c), attr};
    }
}

inline std::uint8_t char_at(const picture& pic, int col, int row) {
    return pic.at(col, row).ch;
}
inline std::uint8_t attr_at(const picture& pic, int col, int row) {
    return pic.at(col, row).attr;
}

// The cells of a picture as the bytes of text memory.
inline std::span<const std::uint8_t> cell_bytes(const picture& pic) {
    return {reinterpret_cast<const std::uint8_t*>(pic.cells.data()), pic.cells.size() * 2};
}

// Every cell a random character and attribute, from a fixed seed.
inline picture random_page(unsigned seed, bool bright_backgrounds = false, int width = 80,
                           int height = 25) {
    std::mt19937 random(seed);
    picture pic = make_picture(width, height);
    pic.bright_backgrounds = bright_backgrounds;
    for (pc::cell& c : pic.cells) {
        c = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
    }
    return pic;
}

inline picture blank_picture(std::uint8_t attribute, bool bright_backgrounds) {
    picture pic = make_picture(80, 25, attribute);
    pic.bright_backgrounds = bright_backgrounds;
    return pic;
}

} // namespace b800::formats::testing
