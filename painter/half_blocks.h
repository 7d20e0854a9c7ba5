#pragma once
// Half-block painting: a cell is two pixels, its upper and its lower half. ▀ shows the upper
// half in the foreground colour and the lower in the background, ▄ the other way round, █
// both in the foreground, a blank both in the background. Setting one half finds the
// character and colours that keep the other half as it was.
#include <cstdint>

#include "b800/pc/text_page.h"

namespace b800 {

inline constexpr std::uint8_t upper_half_block = 0xDF; // ▀
inline constexpr std::uint8_t lower_half_block = 0xDC; // ▄
inline constexpr std::uint8_t full_block = 0xDB;       // █

// A cell of the page: its character and attribute, as text memory holds them.
using cell_value = pc::cell;

struct half_colours {
    std::uint8_t upper; // 0 … 15
    std::uint8_t lower;
};

// The colours the two halves of a cell show; a character other than the three blocks shows
// its background in both.
half_colours halves_of(cell_value cell);

// `cell` with half `lower` (false: the upper one) in `colour` (0 … 15). A background takes the
// colours 0 … 7 only: two halves both in bright colours keep the lower one's dark twin.
cell_value with_half(cell_value cell, bool lower, std::uint8_t colour);

} // namespace b800
