#include "conv/crop_option.h"

#include <cctype>

#include "formats/picture.h"

namespace b800::conv {

namespace {
// Reads the decimal number at `at` into `value`, moving `at` past it; false when there is none
// or it is past the largest side of a picture.
bool number_at(const std::string& text, std::size_t& at, int& value) {
    const std::size_t start = at;
    long n = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        n = n * 10 + (text[at] - '0');
        if (n > formats::largest_side) {
            return false;
        }
        ++at;
    }
    value = static_cast<int>(n);
    return at > start;
}

// Moves `at` past the sign between the sizes: "x", "X" or "×" in UTF-8.
bool by_sign_at(const std::string& text, std::size_t& at) {
    if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) {
        ++at;
        return true;
    }
    if (text.compare(at, 2, "\xC3\x97") == 0) {
        at += 2;
        return true;
    }
    return false;
}
} // namespace

bool crop_of(const std::string& text, crop_area& area, std::string& error) {
    crop_area read;
    std::size_t at = 0;
    bool ok =
        number_at(text, at, read.columns) && by_sign_at(text, at) && number_at(text, at, read.rows);
    if (ok && at < text.size()) {
        ok = text[at++] == '+' && number_at(text, at, read.left) && at < text.size() &&
             text[at++] == '+' && number_at(text, at, read.top) && at == text.size();
    }
    if (!ok) {
        error = "--crop is COLSxROWS+X+Y, not \"" + text + "\"";
        return false;
    }
    if (!formats::size_allowed(read.columns, read.rows)) {
        error = "--crop: " + formats::size_text(read.columns, read.rows) +
                " is no picture's size (1 to 65535 a side, at most " +
                std::to_string(formats::largest_cells) + " cells)";
        return false;
    }
    area = read;
    return true;
}

} // namespace b800::conv
