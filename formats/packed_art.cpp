/*
 * Reads four kinds of packed character art into pictures: Artworx, iCE Draw, PCBoard and
 * TundraDraw. Each reader first splits off the SAUCE record, then decodes the rest into a local
 * picture and moves that into the caller's only at the end, so a failed read leaves the caller's
 * picture as it was. Artworx cells are copied as a block, iCE Draw runs are unpacked into a
 * growing picture, and the other two drive a text cursor. Rows past the largest picture fail an
 * Artworx read, but in the others are dropped with a note.
 */
#include "formats/packed_art.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "b800/pc/vga_colours.h"
#include "formats/growing_picture.h"
#include "formats/picture_sauce.h"
#include "formats/sauce.h"

namespace b800::formats {

namespace {
constexpr std::size_t font_bytes = 256 * 16;
constexpr std::size_t palette16_bytes = 16 * 3;
constexpr std::size_t palette64_bytes = 64 * 3;
constexpr int art_width = 80;
constexpr int tab_width = 8;

// Where the 16 attribute colours lie in a palette of the EGA's 64.
constexpr std::array<std::size_t, 16> ega_entries = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

// Sets the glyph bytes alone; the height and character count stay at text_font's defaults, which
// must describe 256 glyphs of 16 lines.
text_font vga_height_font(std::span<const std::uint8_t> bytes) {
    text_font font;
    font.glyphs.assign(bytes.begin(), bytes.end());
    return font;
}

text_palette palette_at(std::span<const std::uint8_t> bytes,
                        const std::array<std::size_t, 16>& entries) {
    text_palette palette;
    for (std::size_t n = 0; n < 16; ++n) {
        for (std::size_t part = 0; part < 3; ++part) {
            // `entries` says which stored colour each attribute colour takes: with the EGA table,
            // colour 6 is entry 20, at bytes 60 to 62. The mask keeps each part within 0 to 63.
            palette.colours[n][part] = bytes[entries[n] * 3 + part] & 0x3F;
        }
    }
    return palette;
}

// Cells as binary text lays them out, `width` a row; a last row in part is filled with black
// blanks. False when there are more than a picture holds.
bool cells_of(std::span<const std::uint8_t> data, int width, picture& pic) {
    const std::size_t cells = data.size() / pc::cell_bytes;
    // Rounds up: 81 cells at width 80 make (81 + 79) / 80 = 2 rows, the second with 79 blanks. No
    // cells at all still make one row. An odd last byte is dropped by the division above.
    const std::size_t rows = std::max<std::size_t>(1, (cells + width - 1) / width);
    // The row count is capped at one more than the largest side before it is narrowed to long,
    // which is still enough for it to be refused.
    if (!size_allowed(width, static_cast<long>(std::min<std::size_t>(rows, largest_side + 1L)))) {
        return false;
    }
    pic.width = width;
    pic.height = static_cast<int>(rows);
    pic.cells.assign(rows * static_cast<std::size_t>(width), pc::cell{0, 0});
    // Copies straight over the cells' memory, so this relies on pc::cell being exactly two bytes,
    // the character and then the attribute, as in the file.
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(cells * 2),
              reinterpret_cast<std::uint8_t*>(pic.cells.data()));
    return true;
}

// The width a SAUCE record gives character art, else the caller's, else 80.
int text_width(const std::optional<sauce_record>& record, const read_options& options) {
    // A zero in the record means that it names no width, and the caller's width counts only when
    // above zero.
    if (record && record->tinfo[0] != 0) {
        return record->tinfo[0];
    }
    return options.width > 0 ? std::min(options.width, largest_side) : art_width;
}

int hex_digit(std::uint8_t b) {
    if (b >= '0' && b <= '9') {
        return b - '0';
    }
    if (b >= 'A' && b <= 'F') {
        return b - 'A' + 10;
    }
    if (b >= 'a' && b <= 'f') {
        return b - 'a' + 10;
    }
    return -1;
}

bool starts_with(std::span<const std::uint8_t> text, std::size_t at, std::string_view s) {
    // `at` must not exceed the text's size, or the unsigned subtraction wraps; the callers check
    // the size first.
    return text.size() - at >= s.size() && std::equal(s.begin(), s.end(), text.begin() + at);
}

// A cursor over a growing picture for the text formats: characters with wrap, new lines and
// tabs, and what fell past the largest picture.
class text_cursor {
  public:
    explicit text_cursor(int width) : canvas_(width) {}

    void put(std::uint8_t ch, std::uint8_t attr) {
        // The cursor moves on even when the cell is refused, so later cells keep their places and
        // the loss is remembered.
        if (!canvas_.put(col_, row_, {ch, attr})) {
            lost_ = true;
        }
        // Wraps as soon as the last column is written: at width 80, a character in column 79
        // leaves the cursor at column 0 of the next row.
        if (++col_ == canvas_.width()) {
            col_ = 0;
            ++row_;
        }
    }
    void carriage_return() { col_ = 0; }
    void line_feed() {
        // Makes the current row part of the picture even if nothing was written in it, so empty
        // lines count towards the height.
        canvas_.grow_to(row_ + 1);
        col_ = 0;
        ++row_;
    }
    // Moves without writing: column 3 goes to 8, and at width 80 column 78 stops at 79 instead of
    // wrapping.
    void tab() { col_ = std::min<long>((col_ / tab_width + 1) * tab_width, canvas_.width() - 1); }
    void move(long row, long col) {
        // The row may reach largest_side, one past the last possible row, so that a character put
        // there is refused and counted as lost.
        row_ = std::clamp<long>(row, 0, largest_side);
        col_ = std::clamp<long>(col, 0, canvas_.width() - 1);
    }
    void to_column(long col) { col_ = std::clamp<long>(col, 0, canvas_.width() - 1); }
    void clear(std::uint8_t attr) {
        // Recolours the rows that exist already; rows added later start as the growing picture's
        // usual blanks. An earlier loss stays recorded.
        canvas_.clear({' ', attr});
        col_ = 0;
        row_ = 0;
    }
    bool lost() const { return lost_; }
    void take(picture& pic) { canvas_.take(pic); }

  private:
    growing_picture canvas_;
    long col_ = 0;
    long row_ = 0;
    bool lost_ = false;
};

const char lost_note[] = "rows past the largest picture of its width are left out";

// The nearest of the VGA's 16 colours to 0xRRGGBB; `exact` when it is that colour.
int nearest_colour(std::uint32_t rgb, bool& exact) {
    const int best = pc::nearest_vga_colour(rgb);
    exact = pc::vga_rgb(best) == rgb;
    return best;
}

// What comes before a SAUCE record without the end-of-file byte that the record's layout puts
// in front of it: the picture's own bytes. A record that gives the file's size as all of them
// keeps a last byte of 1Ah, which is then the picture's.
std::span<const std::uint8_t> picture_bytes(const sauce_split& split) {
    const auto content = split.content;
    // The test for empty content must come before back(), which needs at least one byte.
    if (!split.record || content.empty() || content.back() != end_of_file ||
        split.record->file_size == content.size()) {
        return content;
    }
    return content.first(content.size() - 1);
}

std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}
} // namespace

read_result read_artworx(std::span<const std::uint8_t> file, picture& pic) {
    const sauce_split split = split_sauce(file);
    const auto content = picture_bytes(split);
    // One leading byte, 192 bytes of palette and 4096 of font make 4289 bytes; the cells follow. A
    // file of just that length gives one blank row.
    const std::size_t header = 1 + palette64_bytes + font_bytes;
    if (content.size() < header) {
        return read_failed("it is shorter than an Artworx header with its palette and font");
    }
    picture read;
    if (!cells_of(content.subspan(header), art_width, read)) {
        return read_failed("it holds more rows than a picture");
    }
    read.palette = palette_at(content.subspan(1, palette64_bytes), ega_entries);
    read.font = vga_height_font(content.subspan(1 + palette64_bytes, font_bytes));
    read.bright_backgrounds = true;
    keep_sauce(read, split.record, split.comments);
    pic = std::move(read);
    return read_done();
}

read_result read_ice_draw(std::span<const std::uint8_t> file, picture& pic) {
    const sauce_split split = split_sauce(file);
    const auto content = picture_bytes(split);
    constexpr std::size_t header = 12;
    // The size test comes first, so the bytes read after it exist and the subtraction for `end`
    // below cannot wrap.
    if (content.size() < header + font_bytes + palette16_bytes || content[0] != 0x04 ||
        !starts_with(content, 1, "1.4")) {
        return read_failed("it does not start as iCE Draw does (04h \"1.4\") or is too short");
    }
    // Two bytes, the low one first: 4Fh 00h is 79. With a left edge of 0 and a right edge of 79
    // the width is 80.
    const auto number = [&](std::size_t at) { return content[at] | content[at + 1] << 8; };
    const int left = number(4);
    const int right = number(8);
    const int width = right - left + 1;
    if (width < 1 || width > largest_side) {
        return read_failed("its header gives " + std::to_string(width) + " columns");
    }
    // The font and then the palette close the file, so the cell data runs from the header up to
    // here.
    const std::size_t end = content.size() - font_bytes - palette16_bytes;
    growing_picture canvas(width);
    long cell = 0;
    bool lost = false;
    const auto put = [&](pc::cell c) {
        // The put stands before `|| lost`, so it is carried out whatever `lost` holds. Cell 165 at
        // width 80 lands in column 5 of row 2.
        lost = !canvas.put(cell % width, cell / width, c) || lost;
        ++cell;
    };
    for (std::size_t at = header; at + 1 < end && !lost;) {
        // The pair 01h 00h starts a run of six bytes: the marker, a two-byte count, a character
        // and an attribute. 01h 00h 50h 00h 20h 07h is 80 spaces in attribute 07h. A run that
        // would reach into the font ends the reading, and what was read so far is kept.
        if (content[at] == 0x01 && content[at + 1] == 0x00) {
            if (at + 5 >= end) {
                break;
            }
            const int count = number(at + 2);
            const pc::cell c{content[at + 4], content[at + 5]};
            // Stops at the first refused cell, as cells come in order and all later ones would be
            // refused too.
            for (int i = 0; i < count && !lost; ++i) {
                put(c);
            }
            at += 6;
        } else {
            put({content[at], content[at + 1]});
            at += 2;
        }
    }
    picture read;
    canvas.take(read);
    read.font = vga_height_font(content.subspan(end, font_bytes));
    // The file stores its 16 colours in attribute order, so each entry is its own index.
    std::array<std::size_t, 16> in_order{};
    for (std::size_t n = 0; n < 16; ++n) {
        in_order[n] = n;
    }
    read.palette = palette_at(content.subspan(end + font_bytes, palette16_bytes), in_order);
    read.bright_backgrounds = true;
    keep_sauce(read, split.record, split.comments);
    pic = std::move(read);
    return read_done(lost ? lost_note : "");
}

read_result read_pcboard(std::span<const std::uint8_t> file, picture& pic,
                         const read_options& options) {
    const sauce_split split = split_sauce(file);
    // No need for picture_bytes here, as the loop below stops at the first end-of-file byte.
    const auto text = split.content;
    text_cursor cursor(text_width(split.record, options));
    std::uint8_t attr = default_attribute;
    for (std::size_t at = 0; at < text.size() && text[at] != end_of_file;) {
        const std::uint8_t b = text[at];
        // "@X1F" sets attribute 1Fh, the first digit being the background. If either digit is not
        // hexadecimal, the "@" falls through to the last branch and is drawn as a character.
        if (b == '@' && starts_with(text, at, "@X") && at + 3 < text.size() &&
            hex_digit(text[at + 2]) >= 0 && hex_digit(text[at + 3]) >= 0) {
            attr =
                static_cast<std::uint8_t>(hex_digit(text[at + 2]) << 4 | hex_digit(text[at + 3]));
            at += 4;
        } else if (b == '@' && starts_with(text, at, "@CLS@")) {
            cursor.clear(attr);
            at += 5;
        } else if (b == '@' && starts_with(text, at, "@POS:")) {
            std::size_t end = at + 5;
            long col = 0;
            // The bound on `col` keeps a long string of digits from overflowing; the digits left
            // over then fail the test for the closing "@".
            while (end < text.size() && text[end] >= '0' && text[end] <= '9' && col < 100000) {
                col = col * 10 + (text[end++] - '0');
            }
            if (end < text.size() && text[end] == '@' && end > at + 5) {
                // Columns count from 1 in the file and from 0 in the cursor: "@POS:10@" goes to
                // column 9, and "@POS:0@" is clamped to 0.
                cursor.to_column(col - 1);
                at = end + 1;
            } else {
                // An incomplete code is text: this draws its "@", and the bytes after it are read
                // afresh.
                cursor.put(b, attr);
                ++at;
            }
        } else {
            if (b == '\r') {
                cursor.carriage_return();
            } else if (b == '\n') {
                cursor.line_feed();
            } else if (b == '\t') {
                cursor.tab();
            } else {
                cursor.put(b, attr);
            }
            ++at;
        }
    }
    picture read;
    cursor.take(read);
    // Without a record, bit 7 is taken as blinking.
    read.bright_backgrounds = split.record && (split.record->flags & sauce_ice_colours) != 0;
    keep_sauce(read, split.record, split.comments);
    pic = std::move(read);
    return read_done(cursor.lost() ? lost_note : "");
}

read_result read_tundra(std::span<const std::uint8_t> file, picture& pic,
                        const read_options& options) {
    const sauce_split split = split_sauce(file);
    // Here a leftover end-of-file byte would be drawn, since the loop runs to the end of the data
    // and puts every byte that is not a code.
    const auto data = picture_bytes(split);
    if (data.size() < 9 || data[0] != 0x18 || !starts_with(data, 1, "TUNDRA24")) {
        return read_failed("it does not start as TundraDraw does (18h \"TUNDRA24\")");
    }
    text_cursor cursor(text_width(split.record, options));
    // The format names no colours before its first colour code; its readers draw black on black.
    int fg = 0;
    int bg = 0;
    long inexact = 0;
    const auto colour = [&](std::size_t at) {
        bool exact = true;
        // Four bytes, the highest first; the top one is masked off, leaving 0xRRGGBB.
        const int n = nearest_colour(big_endian(data, at) & 0xFFFFFF, exact);
        // Counts colour codes, not distinct colours: the same inexact colour set twice adds two.
        inexact += exact ? 0 : 1;
        return n;
    };
    for (std::size_t at = 9; at < data.size();) {
        const std::uint8_t b = data[at];
        if (b == 1) {
            if (data.size() - at < 9) {
                break;
            }
            // The row comes first, then the column, both from 0. They are capped while still
            // unsigned, so a huge value cannot turn negative where long has 32 bits.
            cursor.move(
                static_cast<long>(std::min<std::uint32_t>(big_endian(data, at + 1), largest_side)),
                static_cast<long>(std::min<std::uint32_t>(big_endian(data, at + 5), largest_side)));
            at += 9;
            continue;
        }
        // Code 2 sets the foreground, 4 the background and 6 both, foreground first. The character
        // stands before the colours, so a code takes 6 bytes, or 10 for code 6. A code cut off by
        // the end of the data stops the reading.
        if (b == 2 || b == 4 || b == 6) {
            const std::size_t colours = b == 6 ? 2 : 1;
            if (data.size() - at < 2 + 4 * colours) {
                break;
            }
            const std::uint8_t ch = data[at + 1];
            if (b == 2 || b == 6) {
                fg = colour(at + 2);
            }
            if (b == 4) {
                bg = colour(at + 2);
            } else if (b == 6) {
                bg = colour(at + 6);
            }
            cursor.put(ch, static_cast<std::uint8_t>(bg << 4 | fg));
            at += 2 + 4 * colours;
            continue;
        }
        // Any other byte is a character in the colours last set: background 1 and foreground 15
        // give attribute 1Fh.
        cursor.put(b, static_cast<std::uint8_t>(bg << 4 | fg));
        ++at;
    }
    picture read;
    cursor.take(read);
    read.bright_backgrounds = true; // its backgrounds are any of the 16 colours
    keep_sauce(read, split.record, split.comments);
    pic = std::move(read);
    std::string note;
    if (inexact > 0) {
        note = std::to_string(inexact) +
               " of its 24-bit colours are not among the 16 and are drawn in the nearest of them";
    }
    if (cursor.lost()) {
        // Both notes can apply, so the second is joined to the first with a semicolon.
        note += (note.empty() ? "" : "; ") + std::string(lost_note);
    }
    return read_done(note);
}

} // namespace b800::formats
