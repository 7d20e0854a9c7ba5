#include <algorithm>
#include <string>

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

class text_layout {
  public:
    void put(char32_t ch) {
        if (col_ < page_columns && row_ < page_rows) {
            const int byte = pc::cp437_of(ch);
            row_cells(pic_.cells, static_cast<int>(row_))[col_].ch =
                byte < 0 ? unknown : static_cast<std::uint8_t>(byte);
        }
        ++col_;
        note_extent();
    }
    void tab() { col_ = (col_ / tab_width + 1) * tab_width; }
    void new_line() {
        col_ = 0;
        ++row_;
    }
    const picture& result() const { return pic_; }
    long columns() const { return widest_; }
    long rows() const { return deepest_; }

  private:
    void note_extent() {
        widest_ = std::max(widest_, col_);
        deepest_ = std::max(deepest_, row_ + 1);
    }

    picture pic_{blank_page(), false};
    long col_ = 0;
    long row_ = 0;
    long widest_ = 0;
    long deepest_ = 0;
};
} // namespace

read_result read_utf8_text(std::span<const std::uint8_t> file, picture& pic) {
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
            if (next == 0) {
                return read_failed("it is not UTF-8 text (byte " + std::to_string(i) + ")");
            }
            layout.put(ch);
            i = next;
        }
    }
    pic = layout.result();
    return read_done(left_out_note(layout.columns(), layout.rows()));
}

} // namespace b800::formats
