#pragma once
// A picture of a fixed width that grows downward as a reader writes further rows, up to the
// largest picture of that width.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "formats/picture.h"

namespace b800::formats {

class growing_picture {
  public:
    explicit growing_picture(int width)
        : width_(width),
          most_rows_(std::min<long>(largest_side, static_cast<long>(largest_cells) / width)) {}

    int width() const { return width_; }

    // Writes `c` at 0-based `col`, `row` (col below the width); false, and nothing written,
    // past the largest picture.
    bool put(long col, long row, pc::cell c) {
        if (row >= most_rows_) {
            return false;
        }
        grow_to(row + 1);
        cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(col)] = c;
        return true;
    }

    // Makes the first `rows` rows part of the picture, as far as it may grow.
    void grow_to(long rows) {
        rows = std::min(rows, most_rows_);
        if (rows > rows_) {
            cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width_),
                          blank_cell);
            rows_ = rows;
        }
    }

    // Blanks every cell in `c`, keeping the rows.
    void clear(pc::cell c) { std::fill(cells_.begin(), cells_.end(), c); }

    // The picture, at least one row high.
    void take(picture& pic) {
        grow_to(1);
        pic.width = width_;
        pic.height = static_cast<int>(rows_);
        pic.cells = std::move(cells_);
    }

  private:
    int width_;
    long most_rows_;
    long rows_ = 0;
    std::vector<pc::cell> cells_;
};

} // namespace b800::formats
