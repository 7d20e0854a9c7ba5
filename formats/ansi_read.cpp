#include <algorithm>
#include <array>
#include <string>

#include "b800/pc/vga_colours.h"
#include "formats/ansi.h"
#include "formats/left_out.h"
#include "formats/picture_sauce.h"

namespace b800::formats {

namespace {
constexpr std::uint8_t escape = 0x1B;
constexpr int tab_width = 8;
// ESC [?33h switches iCE colours on, ESC [?33l off.
constexpr long ice_colours_mode = 33;
// Parameters past this many in one sequence are passed over; a value saturates here.
constexpr std::size_t most_parameters = 16;
constexpr long largest_parameter = 65535;
// The cursor's row saturates here, far beyond any page, so no count can overflow it.
constexpr long last_row = 1L << 40;
// Cells blanked by erasing, at most: many times the largest picture, far more than real art
// needs, so that a file repeating ED on a tall picture cannot keep a reader busy for long.
constexpr std::size_t most_erased = 2 * largest_cells;

// A file without a record, or with data type 0, gets the benefit of the doubt. A character record
// passes with file types 0 to 2; otherwise `error` is filled in for the caller to report.
bool ansi_art(const std::optional<sauce_record>& record, std::string& error) {
    if (!record || record->data_type == 0 ||
        (record->data_type == sauce_character && record->file_type <= 2)) {
        return true;
    }
    error = "its SAUCE record says it is not ANSI art (data type " +
            std::to_string(record->data_type) + ", file type " + std::to_string(record->file_type) +
            ")";
    return false;
}

// One control sequence. While it is being read, `count` is the index of the current parameter; at
// the final byte it becomes the number of parameters. Empty ones stay 0, so "5;;7" ends as 5, 0, 7
// with a count of 3.
struct csi {
    std::array<long, most_parameters> params{};
    std::size_t count = 0;
    bool private_marker = false;
    std::uint8_t final = 0;

    // Parameter i, or `fallback` when it is missing or 0 (the movements count 0 as 1).
    long count_or(std::size_t i, long fallback) const {
        return i < count && params[i] != 0 ? params[i] : fallback;
    }
};

class ansi_reader {
  public:
    // A picture `width` columns wide and at least `height` rows high, whose bit 7 is a bright
    // background when `bright`.
    ansi_reader(int width, int height, bool bright)
        : width_(width),
          most_rows_(std::min<long>(largest_side, static_cast<long>(largest_cells / width))),
          bright_backgrounds_(bright) {
        grow_to(std::min<long>(height, most_rows_));
    }

    void run(std::span<const std::uint8_t> text) {
        std::size_t i = 0;
        while (i < text.size() && text[i] != end_of_file && erased_ <= most_erased) {
            const std::uint8_t ch = text[i++];
            if (ch == escape) {
                i = escape_sequence(text, i);
            } else if (ch == '\r') {
                col_ = 0;
            } else if (ch == '\n') {
                // A line feed ends the cursor's row, which is then part of the picture.
                grow_to(row_ + 1);
                col_ = 0;
                down(1);
            } else if (ch == '\t') {
                col_ = std::min(static_cast<long>(col_ / tab_width + 1) * tab_width,
                                static_cast<long>(width_ - 1));
            } else {
                put(ch);
            }
        }
    }

    // The picture read; false when erasing took more work than any real file needs.
    bool take(picture& pic) {
        if (erased_ > most_erased) {
            return false;
        }
        pic.width = width_;
        pic.height = static_cast<int>(std::max(rows_, 1L));
        pic.cells = std::move(cells_);
        pic.cells.resize(static_cast<std::size_t>(width_) * pic.height, blank_cell);
        pic.bright_backgrounds = bright_backgrounds_;
        return true;
    }
    // The rows the file draws on, kept or not.
    long rows_used() const { return std::max(deepest_, rows_); }
    long rows_kept() const { return std::max(rows_, 1L); }

  private:
    // After ESC at text[i - 1]: reads a control sequence and returns where the text goes on.
    // A sequence cut short by a byte that cannot stand in it, or by the end, is dropped.
    std::size_t escape_sequence(std::span<const std::uint8_t> text, std::size_t i) {
        if (i >= text.size() || text[i] != '[') {
            return i;
        }
        ++i;
        csi seq;
        const std::size_t marker = i;
        if (i < text.size() && text[i] >= 0x3C && text[i] <= 0x3F) {
            seq.private_marker = true;
            ++i;
        }
        bool digits = false;
        for (; i < text.size(); ++i) {
            const std::uint8_t b = text[i];
            if (b >= '0' && b <= '9') {
                if (seq.count < most_parameters) {
                    long& p = seq.params[seq.count];
                    p = std::min(p * 10 + (b - '0'), largest_parameter);
                }
                digits = true;
            } else if (b == ';') {
                ++seq.count;
                digits = false;
            } else if (b >= 0x20 && b <= 0x2F) {
                // intermediate bytes: nothing this reader acts on
            } else if (b >= 0x40 && b <= 0x7E) {
                seq.count =
                    std::min(seq.count + (digits || seq.count > 0 ? 1 : 0), most_parameters);
                seq.final = b;
                if (!seq.private_marker) {
                    act(seq);
                } else if (seq.count == 1 && seq.params[0] == ice_colours_mode &&
                           text[marker] == '?' && (b == 'h' || b == 'l')) {
                    bright_backgrounds_ = b == 'h';
                }
                return i + 1;
            } else {
                return i;
            }
        }
        return i;
    }

    void act(const csi& seq) {
        switch (seq.final) {
        case 'A':
            row_ = std::max(0L, row_ - seq.count_or(0, 1));
            break;
        case 'B':
            // The row may go below the page, unlike the column, which each movement keeps inside
            // the width.
            down(seq.count_or(0, 1));
            break;
        case 'C':
            col_ = std::min(col_ + seq.count_or(0, 1), static_cast<long>(width_ - 1));
            break;
        case 'D':
            col_ = std::max(0L, col_ - seq.count_or(0, 1));
            break;
        case 'H':
        case 'f':
            // Row comes first and both count from 1: "5;10" puts the cursor at row_ 4, col_ 9. The
            // fallback of 1 keeps either from becoming negative.
            row_ = seq.count_or(0, 1) - 1;
            col_ = std::min(seq.count_or(1, 1) - 1, static_cast<long>(width_ - 1));
            break;
        case 's':
            saved_col_ = col_;
            saved_row_ = row_;
            break;
        case 'u':
            // Without an earlier save this goes to the top left corner, where the saved position
            // starts.
            col_ = saved_col_;
            row_ = saved_row_;
            break;
        case 'J':
            erase_display(seq.count > 0 ? seq.params[0] : 0);
            break;
        case 'K':
            erase_line(seq.count > 0 ? seq.params[0] : 0);
            break;
        case 'm':
            select_graphic_rendition(seq);
            break;
        default:
            break;
        }
    }

    void select_graphic_rendition(const csi& seq) {
        if (seq.count == 0) {
            reset_attributes();
        }
        for (std::size_t i = 0; i < seq.count; ++i) {
            const long p = seq.params[i];
            if (p == 38 || p == 48) {
                // A later terminal's colour by number (5;n) or by value (2;r;g;b): passed over
                // whole, so that its numbers are not taken for renditions.
                i += i + 1 < seq.count && seq.params[i + 1] == 2 ? 4 : 2;
            } else if (p == 0) {
                reset_attributes();
            } else if (p == 1) {
                bright_ = true;
            } else if (p == 5) {
                blink_ = true;
            } else if (p >= 30 && p <= 37) {
                fg_ = pc::standard_colour(static_cast<int>(p - 30));
            } else if (p >= 40 && p <= 47) {
                bg_ = pc::standard_colour(static_cast<int>(p - 40));
            }
        }
    }

    void reset_attributes() {
        fg_ = default_attribute & 0x07;
        bg_ = 0;
        bright_ = false;
        blink_ = false;
    }

    // Packs the state into a PC attribute: blink in bit 7, background in bits 4 to 6, bright in
    // bit 3, foreground below. Bright red on blue is 0x10 | 0x08 | 0x04 = 0x1C. Bright and blink
    // are kept apart from the colours so that a new colour does not clear them.
    std::uint8_t attribute() const {
        return static_cast<std::uint8_t>((blink_ ? 0x80 : 0) | bg_ << 4 | (bright_ ? 0x08 : 0) |
                                         fg_);
    }

    void down(long rows) { row_ = std::min(row_ + rows, last_row); }

    // Makes rows up to `rows` part of the picture, as far as it may grow.
    void grow_to(long rows) {
        rows = std::min(rows, most_rows_);
        if (rows > rows_) {
            cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width_),
                          blank_cell);
            rows_ = rows;
        }
    }

    pc::cell* row_at(long row) {
        return cells_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    }

    void put(std::uint8_t ch) {
        deepest_ = std::max(deepest_, row_ + 1);
        grow_to(row_ + 1);
        if (row_ < rows_) {
            row_at(row_)[col_] = {ch, attribute()};
        }
        if (++col_ == width_) {
            col_ = 0;
            down(1);
        }
    }

    // Blanks columns [from, to) of `row` when it is part of the picture.
    void blank(long row, long from, long to) {
        if (row >= rows_) {
            return;
        }
        to = std::min(to, static_cast<long>(width_));
        erased_ += std::max(0L, to - from);
        std::fill(row_at(row) + from, row_at(row) + std::max(from, to),
                  pc::cell{blank_char, attribute()});
    }

    // Erasing the line or the display makes the cursor's row part of the picture: a row
    // blanked in a colour is drawn.
    void erase_line(long mode) {
        grow_to(row_ + 1);
        if (mode == 0) {
            blank(row_, col_, width_);
        } else if (mode == 1) {
            blank(row_, 0, col_ + 1);
        } else if (mode == 2) {
            blank(row_, 0, width_);
        }
    }

    void erase_display(long mode) {
        if (mode == 0) {
            grow_to(row_ + 1);
            blank(row_, col_, width_);
            for (long row = row_ + 1; row < rows_; ++row) {
                blank(row, 0, width_);
            }
        } else if (mode == 1) {
            grow_to(row_ + 1);
            for (long row = 0; row < row_; ++row) {
                blank(row, 0, width_);
            }
            blank(row_, 0, col_ + 1);
        } else if (mode == 2) {
            for (long row = 0; row < rows_; ++row) {
                blank(row, 0, width_);
            }
            col_ = 0;
            row_ = 0;
        }
    }

    int width_;
    long most_rows_;
    std::vector<pc::cell> cells_;
    long rows_ = 0; // rows of cells_
    bool bright_backgrounds_;
    long col_ = 0;
    long row_ = 0;
    long saved_col_ = 0;
    long saved_row_ = 0;
    int fg_ = default_attribute & 0x07;
    int bg_ = 0;
    bool bright_ = false;
    bool blink_ = false;
    long deepest_ = 0;
    std::size_t erased_ = 0;
};
} // namespace

read_result read_ansi(std::span<const std::uint8_t> file, picture& pic,
                      const read_options& options) {
    const sauce_split split = split_sauce(file);
    std::string error;
    if (!ansi_art(split.record, error)) {
        return read_failed(error);
    }
    const bool sauce_width = split.record && split.record->tinfo[0] != 0;
    const int width = sauce_width         ? split.record->tinfo[0]
                      : options.width > 0 ? std::min(options.width, largest_side)
                                          : page_columns;
    const int height = split.record ? split.record->tinfo[1] : 0;
    const bool bright = split.record && (split.record->flags & sauce_ice_colours) != 0;
    ansi_reader reader(width, height, bright);
    reader.run(split.content);
    picture read;
    if (!reader.take(read)) {
        return read_failed("it erases the picture far more often than any art does");
    }
    keep_sauce(read, split.record, split.comments);
    pic = std::move(read);
    return read_done(left_out_note(width, reader.rows_used(), width, reader.rows_kept()));
}

} // namespace b800::formats
