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
        const std::size_t at = cell_offset(col++, row);
        pic.cells[at] = static_cast<std::uint8_t>(c);
        pic.cells[at + 1] = attr;
    }
}

inline std::uint8_t char_at(const picture& pic, int col, int row) {
    return pic.cells[cell_offset(col, row)];
}
inline std::uint8_t attr_at(const picture& pic, int col, int row) {
    return pic.cells[cell_offset(col, row) + 1];
}

// Every cell a random character and attribute, from a fixed seed.
inline picture random_page(unsigned seed, bool bright_backgrounds = false) {
    std::mt19937 random(seed);
    picture pic{{}, bright_backgrounds};
    for (auto& byte : pic.cells) {
        byte = static_cast<std::uint8_t>(random());
    }
    return pic;
}

} // namespace b800::formats::testing
