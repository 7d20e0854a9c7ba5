#pragma once
// Lines that join: every box-drawing character of code page 437 as its four arms (up, down,
// left, right), each none, single or double. A line drawn over another keeps the arms of both,
// so where lines meet the junction character stands (─ over │ gives ┼, ═ over ║ gives ╬).
#include <array>
#include <cstdint>

namespace b800 {

enum class line_style : std::uint8_t { none = 0, single = 1, double_line = 2 };

struct line_arms {
    line_style up = line_style::none;
    line_style down = line_style::none;
    line_style left = line_style::none;
    line_style right = line_style::none;
    bool operator==(const line_arms&) const = default;
};

// The arms of `ch`; all none for a character that is no box line.
line_arms arms_of(std::uint8_t ch);

// The character `drawn` becomes over `existing`: the arms of both, the drawn line's style
// where the two cross in the same direction. Over a character with no arms, `drawn` itself.
std::uint8_t joined(std::uint8_t existing, std::uint8_t drawn);

// The six frame characters (┌ ┐ └ ┘ ─ │ and ╔ ╗ ╚ ╝ ═ ║), in the toolkit's frame order.
using frame_characters = std::array<char, 6>;
frame_characters frame_of(line_style style);

} // namespace b800
