#pragma once
// The part of a picture --crop takes: COLSxROWS+X+Y.
#include <string>

namespace b800::conv {

struct crop_area {
    int columns = 0;
    int rows = 0;
    int left = 0; // columns left out before the area
    int top = 0;  // rows left out above it
};

// Reads "COLSxROWS", then optionally "+X+Y" (either of "x" and "×" between the sizes); false
// with `error` when it is no such text or the size is no picture's.
bool crop_of(const std::string& text, crop_area& area, std::string& error);

} // namespace b800::conv
