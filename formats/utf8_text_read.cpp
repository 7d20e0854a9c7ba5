/*
 * Turns UTF-8 bytes into a picture in one pass. read_utf8_text sorts what it meets into line ends,
 * tabs, control sequences and characters, and drives a text_layout, which tracks the column and
 * row and stores code page 437 bytes. The layout goes on measuring past what it can store, so
 * result, called after the last byte, can both fix the size and word the note on what was left
 * out.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "b800/pc/code_page.h"
#include "formats/left_out.h"
#include "formats/utf8_decode.h"
#include "formats/utf8_text.h"

namespace b800::formats {

namespace {
constexpr int tab_width = 8;
constexpr std::uint8_t unknown = '?';

bool starts_with_bom(std::span<const std::uint8_t> text) {
    return text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF;
}

// After ESC [ at `at`: the offset past the control sequence, or `at` when it is not one.
std::size_t past_control_sequence(std::span<const std::uint8_t> text, std::size_t at) {
    if (at + 1 >= text.size() || text[at + 1] != '[') {
        return at;
    }
    // Bytes 20h to 3Fh are passed over and the first from 40h to 7Eh ends the sequence: ESC [ 3 1
    // m at offset 0 gives 5. On any other byte, or at the end of the text, `at` comes back and the
    // caller decodes the ESC as a character.
    for (std::size_t i = at + 2; i < text.size(); ++i) {
        if (text[i] >= 0x40 && text[i] <= 0x7E) {
            return i + 1;
        }
        if (text[i] < 0x20 || text[i] > 0x3F) {
            return at;
        }
    }
    return at;
}

// Lines of code page 437 characters as they are read, kept as far as a picture can hold them.
class text_layout {
  public:
    void put(char32_t ch) {
        if (col_ < largest_side && row_ < largest_side && stored_ < largest_cells) {
            if (lines_.size() <= static_cast<std::size_t>(row_)) {
                lines_.resize(static_cast<std::size_t>(row_) + 1);
            }
            std::string& line = lines_[static_cast<std::size_t>(row_)];
            // Within a row the column only grows, so the line is never longer than the column.
            stored_ += static_cast<std::size_t>(col_) + 1 - line.size();
            // Fills columns skipped by tabs: a line of 3 with the column at 8 gains 5 blanks, then
            // the character, 6 in stored_.
            line.resize(static_cast<std::size_t>(col_), ' ');
            const int byte = pc::cp437_of(ch);
            line += static_cast<char>(byte < 0 ? unknown : byte);
        }
        ++col_;
        widest_ = std::max(widest_, col_);
        deepest_ = std::max(deepest_, row_ + 1);
    }
    // Moves from column 3 to 8 and from 8 to 16. widest_ waits for the next character, so tabs
    // ending a line do not widen the picture.
    void tab() { col_ = (col_ / tab_width + 1) * tab_width; }
    void new_line() {
        // The row is counted before it is left, so a line feed ending the file adds no row.
        deepest_ = std::max(deepest_, row_ + 1);
        col_ = 0;
        ++row_;
    }

    // The picture of the lines, at least `least_width` wide; `note` says what it left out.
    picture result(int least_width, std::string& note) const {
        const long width = std::clamp(widest_, static_cast<long>(least_width), long{largest_side});
        // The row limit depends on the width just fixed, which keeps the product within
        // largest_cells; an empty file still gets one row.
        const long rows =
            std::clamp(deepest_, 1L, std::min<long>(largest_side, largest_cells / width));
        picture pic = make_picture(static_cast<int>(width), static_cast<int>(rows));
        for (long row = 0; row < rows && row < static_cast<long>(lines_.size()); ++row) {
            const std::string& line = lines_[static_cast<std::size_t>(row)];
            const pc::cell_row cells = pic.row(static_cast<int>(row));
            for (std::size_t col = 0; col < line.size() && col < cells.size(); ++col) {
                cells[col].ch = static_cast<std::uint8_t>(line[col]);
            }
        }
        note = left_out_note(widest_, deepest_, width, rows);
        return pic;
    }

  private:
    std::vector<std::string> lines_;
    std::size_t stored_ = 0;
    long col_ = 0;
    long row_ = 0;
    long widest_ = 0;
    long deepest_ = 0;
};
} // namespace

read_result read_utf8_text(std::span<const std::uint8_t> file, picture& pic,
                           const read_options& options) {
    text_layout layout;
    std::size_t i = starts_with_bom(file) ? 3 : 0;
    while (i < file.size()) {
        const std::uint8_t b = file[i];
        if (b == '\n') {
            layout.new_line();
            ++i;
        } else if (b == '\r') {
            layout.new_line();
            i += i + 1 < file.size() && file[i + 1] == '\n' ? 2 : 1;
        } else if (b == '\t') {
            layout.tab();
            ++i;
        } else if (b == 0x1B && past_control_sequence(file, i) != i) {
            i = past_control_sequence(file, i);
        } else {
            char32_t ch = 0;
            const std::size_t next = decode_utf8(file, i, ch);
            // A valid character ends at offset 1 or later, which leaves 0 free to mean failure;
            // `pic` has not been assigned yet and keeps its old contents.
            if (next == 0) {
                return read_failed("it is not UTF-8 text (byte " + std::to_string(i) + ")");
            }
            layout.put(ch);
            i = next;
        }
    }
    std::string note;
    pic = layout.result(options.width > 0 ? options.width : page_columns, note);
    return read_done(note);
}

} // namespace b800::formats
