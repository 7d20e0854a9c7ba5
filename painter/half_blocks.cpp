#include "painter/half_blocks.h"

namespace b800 {

namespace {
std::uint8_t foreground(std::uint8_t attr) {
    return attr & 0x0F;
}
std::uint8_t background(std::uint8_t attr) {
    return (attr >> 4) & 0x07;
}
std::uint8_t attribute(std::uint8_t fore, std::uint8_t back) {
    return static_cast<std::uint8_t>((back & 0x07) << 4 | (fore & 0x0F));
}
bool dark(std::uint8_t colour) {
    return colour < 8;
}
} // namespace

half_colours halves_of(cell_value cell) {
    const std::uint8_t fore = foreground(cell.attr);
    const std::uint8_t back = background(cell.attr);
    switch (cell.ch) {
    case upper_half_block:
        return {fore, back};
    case lower_half_block:
        return {back, fore};
    case full_block:
        return {fore, fore};
    default:
        return {back, back};
    }
}

cell_value with_half(cell_value cell, bool lower, std::uint8_t colour) {
    half_colours h = halves_of(cell);
    (lower ? h.lower : h.upper) = colour & 0x0F;
    if (h.upper == h.lower) {
        // One colour: a blank where the background can show it, a full block otherwise.
        return dark(h.upper) ? cell_value{' ', attribute(foreground(cell.attr), h.upper)}
                             : cell_value{full_block, attribute(h.upper, background(cell.attr))};
    }
    if (dark(h.lower)) {
        return {upper_half_block, attribute(h.upper, h.lower)};
    }
    if (dark(h.upper)) {
        return {lower_half_block, attribute(h.lower, h.upper)};
    }
    // Both bright: the half just set keeps its colour, the other its dark twin.
    return lower ? cell_value{lower_half_block, attribute(h.lower, h.upper)}
                 : cell_value{upper_half_block, attribute(h.upper, h.lower)};
}

} // namespace b800
