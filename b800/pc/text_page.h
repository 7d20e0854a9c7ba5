#pragma once
// The adapters' text pages: where their memory lives, the 80 × 25 page the toolkit and its
// programs draw unless the machine is in a larger text mode, how a cell is addressed, and the
// cursor shapes of the text modes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace b800::pc {

// Segments of the adapters' text memory, 32 KiB each: enough for the largest text page
// (132 × 60 cells, 15,840 bytes) twice over.
inline constexpr std::uint16_t mono_segment = 0xB000;
inline constexpr std::uint16_t colour_segment = 0xB800;
inline constexpr std::size_t text_region_size = 32 * 1024;

// A text page: rows of cells, row 1 first, each cell its character and then its attribute.
inline constexpr int page_columns = 80;
inline constexpr int page_rows = 25;
inline constexpr int cell_bytes = 2;
inline constexpr std::size_t page_cells = std::size_t{page_columns} * page_rows;
inline constexpr std::size_t page_bytes = page_cells * cell_bytes; // 4000

// The largest text page any mode has: 132 columns (VESA), 60 rows (VESA, and 80 × 60).
inline constexpr int max_columns = 132;
inline constexpr int max_rows = 60;

// The size of a text page in cells.
struct text_size {
    int columns = page_columns;
    int rows = page_rows;

    bool operator==(const text_size&) const = default;
};

// A cell as text memory holds it: its character (code page 437), then its attribute.
struct cell {
    std::uint8_t ch;
    std::uint8_t attr;

    bool operator==(const cell&) const = default;
};
static_assert(std::is_standard_layout_v<cell> && std::is_trivially_copyable_v<cell>);
static_assert(sizeof(cell) == cell_bytes && alignof(cell) == 1);

// A row of cells, or any run of them, seen where they are.
using cell_row = std::span<cell>;
using const_cell_row = std::span<const cell>;

// The `count` cells of text memory that start at `bytes`: a view of the same bytes, so that a
// cell is reached by its index instead of byte offsets.
inline cell_row as_cells(std::uint8_t* bytes, std::size_t count) {
    return {reinterpret_cast<cell*>(bytes), count};
}
inline const_cell_row as_cells(const std::uint8_t* bytes, std::size_t count) {
    return {reinterpret_cast<const cell*>(bytes), count};
}
// All the cells of a buffer of text memory.
template <std::size_t bytes> cell_row as_cells(std::array<std::uint8_t, bytes>& memory) {
    static_assert(bytes % cell_bytes == 0);
    return as_cells(memory.data(), bytes / cell_bytes);
}
template <std::size_t bytes>
const_cell_row as_cells(const std::array<std::uint8_t, bytes>& memory) {
    static_assert(bytes % cell_bytes == 0);
    return as_cells(memory.data(), bytes / cell_bytes);
}

// Index of the cell at 1-based column `x` and row `y` of a page `columns` cells wide.
constexpr std::size_t cell_index(int x, int y, int columns = page_columns) {
    return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(x - 1);
}
// Byte offset of the same cell.
constexpr std::size_t cell_offset(int x, int y, int columns = page_columns) {
    return cell_index(x, y, columns) * cell_bytes;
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
