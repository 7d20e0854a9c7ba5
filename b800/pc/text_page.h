#pragma once
// The adapters' text pages: where their memory lives, the 80 × 25 page the toolkit and its
// programs draw, how a cell is addressed, and the cursor shapes of the text modes.
#include <array>
#include <cstddef>
#include <cstdint>

namespace b800::pc {

// Segments of the adapters' text memory.
inline constexpr std::uint16_t mono_segment = 0xB000;
inline constexpr std::uint16_t colour_segment = 0xB800;

// A text page: rows of cells, row 1 first, each cell its character and then its attribute.
inline constexpr int page_columns = 80;
inline constexpr int page_rows = 25;
inline constexpr int cell_bytes = 2;
inline constexpr std::size_t page_cells = std::size_t{page_columns} * page_rows;
inline constexpr std::size_t page_bytes = page_cells * cell_bytes; // 4000

// Byte offset of the cell at 1-based column `x` and row `y` of a page `columns` cells wide.
constexpr std::size_t cell_offset(int x, int y, int columns = page_columns) {
    return (static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(columns) +
            static_cast<std::size_t>(x - 1)) *
           cell_bytes;
}

// A cursor shape: the first and last scan line of the cell it covers.
struct cursor_shape {
    std::uint8_t start;
    std::uint8_t end;
};

// Shapes by size, as the toolkit's cursor routine numbers them; a mode set gives the underline.
enum cursor_size : int { cursor_hidden = 0, cursor_underline = 1, cursor_block = 2 };
inline constexpr std::array<cursor_shape, 3> colour_cursor_shapes = {{{16, 0}, {6, 7}, {0, 7}}};
inline constexpr std::array<cursor_shape, 3> mono_cursor_shapes = {{{16, 0}, {11, 12}, {0, 14}}};

} // namespace b800::pc
