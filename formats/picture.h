#pragma once
// A picture as the formats read and write it: `width` × `height` cells of colour text (row 1
// first, each cell a code page 437 character and an attribute byte), how bit 7 of the
// attributes is meant, and the text of the file's SAUCE record. A picture is any size from
// 1 × 1 to `largest_side` on a side, with at most `largest_cells` cells, so that no file can
// claim a picture that does not fit in memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "b800/pc/text_page.h"
#include "formats/sauce.h"
#include "formats/text_style.h"

namespace b800::formats {

using pc::page_columns;
using pc::page_rows;
inline constexpr std::size_t page_bytes = pc::page_bytes;

// SAUCE and XBin give sizes in 16 bits; the cells cap keeps a lying header from costing more
// than 32 MiB.
inline constexpr int largest_side = 65535;
inline constexpr std::size_t largest_cells = std::size_t{1} << 24;

// What an ANSI art reader starts from and trims back to: a blank in light grey on black.
inline constexpr std::uint8_t blank_char = 0x20;
inline constexpr std::uint8_t default_attribute = 0x07;
inline constexpr pc::cell blank_cell{blank_char, default_attribute};

struct picture {
    int width = page_columns;
    int height = page_rows;
    std::vector<pc::cell> cells = std::vector<pc::cell>(pc::page_cells, blank_cell);
    // Bit 7 of an attribute: a bright background (true) or a blinking foreground (false).
    bool bright_backgrounds = false;
    // The title, author, group and date of the file's SAUCE record, when it had one.
    sauce_text sauce;
    // The whole record the file was read with and the lines of its comment block, so that the
    // picture written again carries what its content does not change (comments, flags, font).
    std::optional<sauce_record> sauce_read;
    std::vector<std::string> sauce_comments;
    // The file's own colours and font (XBin, Artworx), when it had them; else the VGA's.
    std::optional<text_palette> palette;
    std::optional<text_font> font;

    // The cell at 0-based column `col`, row `row`.
    pc::cell& at(int col, int row) { return cells[index(col, row)]; }
    const pc::cell& at(int col, int row) const { return cells[index(col, row)]; }
    // The cells of row `row` (0-based).
    pc::cell_row row(int row) { return pc::cell_row(cells).subspan(index(0, row), columns()); }
    pc::const_cell_row row(int row) const {
        return pc::const_cell_row(cells).subspan(index(0, row), columns());
    }

  private:
    std::size_t columns() const { return static_cast<std::size_t>(width); }
    std::size_t index(int col, int row) const {
        return static_cast<std::size_t>(row) * columns() + static_cast<std::size_t>(col);
    }
};

// True when a picture `width` × `height` is within the limits above.
bool size_allowed(long width, long height);

// A picture of `width` × `height` blanks in `attribute`; the size must be allowed.
picture make_picture(int width, int height, std::uint8_t attribute = default_attribute);

// The `width` × `height` cells of `pic` from 0-based column `left`, row `top` (both at least
// 0), with all else `pic` holds; cells that lie outside `pic` are blanks in light grey on
// black. The size must be allowed.
picture cropped(const picture& pic, int left, int top, int width, int height);

// How a size is said in messages: "80 x 25".
std::string size_text(long width, long height);

} // namespace b800::formats
