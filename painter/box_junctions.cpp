/*
 * Works out which box-drawing character stands where two lines meet. joined looks up the arms of
 * both characters in one table, merges them into one style per direction, and searches the same
 * table for the character with exactly those arms. The table is constant, so no call depends on an
 * earlier one.
 */
#include "painter/box_junctions.h"

#include <algorithm>

#include "b800/window/window.h"

namespace b800 {

namespace {

constexpr line_style o = line_style::none;
constexpr line_style s = line_style::single;
constexpr line_style d = line_style::double_line;

struct box_character {
    std::uint8_t ch;
    line_arms arms; // up, down, left, right
};

// Code page 437 B3h … DAh.
constexpr std::array<box_character, 40> box_characters = {{
    {0xB3, {s, s, o, o}}, // │
    {0xB4, {s, s, s, o}}, // ┤
    {0xB5, {s, s, d, o}}, // ╡
    {0xB6, {d, d, s, o}}, // ╢
    {0xB7, {o, d, s, o}}, // ╖
    {0xB8, {o, s, d, o}}, // ╕
    {0xB9, {d, d, d, o}}, // ╣
    {0xBA, {d, d, o, o}}, // ║
    {0xBB, {o, d, d, o}}, // ╗
    {0xBC, {d, o, d, o}}, // ╝
    {0xBD, {d, o, s, o}}, // ╜
    {0xBE, {s, o, d, o}}, // ╛
    {0xBF, {o, s, s, o}}, // ┐
    {0xC0, {s, o, o, s}}, // └
    {0xC1, {s, o, s, s}}, // ┴
    {0xC2, {o, s, s, s}}, // ┬
    {0xC3, {s, s, o, s}}, // ├
    {0xC4, {o, o, s, s}}, // ─
    {0xC5, {s, s, s, s}}, // ┼
    {0xC6, {s, s, o, d}}, // ╞
    {0xC7, {d, d, o, s}}, // ╟
    {0xC8, {d, o, o, d}}, // ╚
    {0xC9, {o, d, o, d}}, // ╔
    {0xCA, {d, o, d, d}}, // ╩
    {0xCB, {o, d, d, d}}, // ╦
    {0xCC, {d, d, o, d}}, // ╠
    {0xCD, {o, o, d, d}}, // ═
    {0xCE, {d, d, d, d}}, // ╬
    {0xCF, {s, o, d, d}}, // ╧
    {0xD0, {d, o, s, s}}, // ╨
    {0xD1, {o, s, d, d}}, // ╤
    {0xD2, {o, d, s, s}}, // ╥
    {0xD3, {d, o, o, s}}, // ╙
    {0xD4, {s, o, o, d}}, // ╘
    {0xD5, {o, s, o, d}}, // ╒
    {0xD6, {o, d, o, s}}, // ╓
    {0xD7, {d, d, s, s}}, // ╫
    {0xD8, {s, s, d, d}}, // ╪
    {0xD9, {s, o, s, o}}, // ┘
    {0xDA, {o, s, o, s}}, // ┌
}};

line_style either(line_style drawn, line_style existing) {
    return drawn != line_style::none ? drawn : existing;
}

// Code page 437 has one style for both vertical arms and one for both horizontal ones.
line_style vertical_style(const line_arms& a) {
    // Taking up first is enough: where a table row has both vertical arms, they share a style.
    return a.up != line_style::none ? a.up : a.down;
}
line_style horizontal_style(const line_arms& a) {
    return a.left != line_style::none ? a.left : a.right;
}

std::uint8_t character_of(const line_arms& arms) {
    for (const box_character& b : box_characters) {
        if (b.arms == arms) {
            return b.ch;
        }
    }
    // No table row has code 0, so 0 can stand for no match, which joined turns into the drawn
    // character.
    return 0;
}

} // namespace

line_arms arms_of(std::uint8_t ch) {
    if (ch < box_characters.front().ch || ch > box_characters.back().ch) {
        return {};
    }
    // The rows run from B3h to DAh without a gap, so the code gives the index: C4h is row 17, {o,
    // o, s, s}. A row left out or moved would shift the lookup.
    return box_characters[ch - box_characters.front().ch].arms;
}

std::uint8_t joined(std::uint8_t existing, std::uint8_t drawn) {
    const line_arms old = arms_of(existing);
    const line_arms add = arms_of(drawn);
    if (old == line_arms{} || add == line_arms{}) {
        return drawn;
    }
    // The drawn line's style wins in its own direction; the other direction keeps the old one.
    const line_style v = either(vertical_style(add), vertical_style(old));
    const line_style h = either(horizontal_style(add), horizontal_style(old));
    const auto arm = [](line_style a, line_style b, line_style style) {
        return a != line_style::none || b != line_style::none ? style : line_style::none;
    };
    // An arm is kept if either character has it, but takes the merged style of its direction. ║
    // over ┌ gives v double and h single, so the old down arm turns double and the result is ╟
    // (C7h).
    const line_arms both{arm(add.up, old.up, v), arm(add.down, old.down, v),
                         arm(add.left, old.left, h), arm(add.right, old.right, h)};
    const std::uint8_t ch = character_of(both);
    return ch != 0 ? ch : drawn;
}

frame_characters frame_of(line_style style) {
    // Any style but double_line, none included, gets the single frame.
    const char* frame = style == line_style::double_line ? double_frame : single_frame;
    frame_characters characters{};
    std::copy_n(frame, characters.size(), characters.begin());
    return characters;
}

} // namespace b800
