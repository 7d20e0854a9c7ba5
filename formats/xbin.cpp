/*
 * Converts between a picture and the bytes of an XBin file. Both directions keep the same order:
 * header, palette, font, cells, with the SAUCE record handled apart from them, and the header's
 * flags tell which blocks are there and how the cells are stored. Writing compresses each row by
 * itself, while reading unpacks one stream of runs over the whole picture. The reader checks each
 * block's size before using it and hands the picture over only once nothing can be refused any
 * more.
 */
#include "formats/xbin.h"

#include <algorithm>
#include <string>

#include "formats/picture_sauce.h"

namespace b800::formats {

namespace {
constexpr char xbin_id[] = "XBIN\x1A";
// Leaves off the terminating zero that the array also holds.
constexpr std::size_t id_length = 5;
constexpr std::size_t header_size = 11;
constexpr std::size_t palette_size = 48;
constexpr std::uint8_t sauce_xbin = 6; // SAUCE data type

// Header flags.
constexpr std::uint8_t has_palette = 0x01;
constexpr std::uint8_t has_font = 0x02;
constexpr std::uint8_t is_compressed = 0x04;
constexpr std::uint8_t non_blink = 0x08;
constexpr std::uint8_t has_512_characters = 0x10;

// A compressed run: its kind in bits 7 and 6, one less than its length in bits 5 to 0.
constexpr std::uint8_t run_plain = 0x00;     // cells as they are
constexpr std::uint8_t run_character = 0x40; // one character, then an attribute a cell
constexpr std::uint8_t run_attribute = 0x80; // one attribute, then a character a cell
constexpr std::uint8_t run_both = 0xC0;      // one cell for every cell
constexpr int longest_run = 64;
constexpr int default_font_height = 16;

// Stores the low byte first: 400 (190h) becomes 90h 01h. Only the lower 16 bits are kept.
void put_number(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// How many cells from `at` (at most `most`) share what `same` compares.
template <typename Same>
int run_length(pc::const_cell_row row, std::size_t at, int most, Same same) {
    int n = 1;
    // Each cell is compared with the first of the run. `most` must not reach past the end of the
    // row, as nothing else here bounds the index.
    while (n < most && same(row[at + static_cast<std::size_t>(n)], row[at])) {
        ++n;
    }
    return n;
}

bool same_cell(pc::cell a, pc::cell b) {
    return a == b;
}
bool same_character(pc::cell a, pc::cell b) {
    return a.ch == b.ch;
}
bool same_attribute(pc::cell a, pc::cell b) {
    return a.attr == b.attr;
}

// Compresses one row: a run of one kind where it saves bytes, else cells as they are until
// the next such run.
void compress_row(std::vector<std::uint8_t>& out, pc::const_cell_row row) {
    std::size_t at = 0;
    while (at < row.size()) {
        const int most = static_cast<int>(std::min<std::size_t>(longest_run, row.size() - at));
        const int both = run_length(row, at, most, same_cell);
        const int chars = run_length(row, at, most, same_character);
        const int attrs = run_length(row, at, most, same_attribute);
        const auto head = [&](std::uint8_t kind, int n) {
            // `n` is 1 to 64, so n - 1 fits in the six low bits and leaves the kind alone: 64
            // equal cells give C0h | 3Fh = FFh.
            out.push_back(static_cast<std::uint8_t>(kind | (n - 1)));
        };
        // Tested first because it is the shortest form: 3 bytes whatever the length, where two
        // plain cells alone take 4. Equal cells also count in `chars` and `attrs`, so a later test
        // would never be reached by them.
        if (both >= 2) {
            head(run_both, both);
            out.push_back(row[at].ch);
            out.push_back(row[at].attr);
            at += static_cast<std::size_t>(both);
        } else if (chars >= 2 && chars >= attrs) {
            // Takes n + 2 bytes against 2n + 1 for a plain run, so it pays from two cells on. The
            // longer of the two half-shared runs wins, and a tie goes to this one.
            head(run_character, chars);
            out.push_back(row[at].ch);
            for (int i = 0; i < chars; ++i) {
                out.push_back(row[at + static_cast<std::size_t>(i)].attr);
            }
            at += static_cast<std::size_t>(chars);
        } else if (attrs >= 2) {
            head(run_attribute, attrs);
            out.push_back(row[at].attr);
            for (int i = 0; i < attrs; ++i) {
                out.push_back(row[at + static_cast<std::size_t>(i)].ch);
            }
            at += static_cast<std::size_t>(attrs);
        } else {
            // Plain cells up to where a run of another kind starts.
            int n = 1;
            // The cell at `at` starts no run, or a branch above would have taken it. The plain run
            // stops before the first later cell that shares a character or attribute with its
            // successor: in A/07h, B/1Fh, C/1Fh it holds one cell, and the next pass makes an
            // attribute run of two.
            while (n < most) {
                const std::size_t next = at + static_cast<std::size_t>(n);
                if (next + 1 < row.size() &&
                    (row[next].ch == row[next + 1].ch || row[next].attr == row[next + 1].attr)) {
                    break;
                }
                ++n;
            }
            head(run_plain, n);
            for (int i = 0; i < n; ++i) {
                out.push_back(row[at + static_cast<std::size_t>(i)].ch);
                out.push_back(row[at + static_cast<std::size_t>(i)].attr);
            }
            at += static_cast<std::size_t>(n);
        }
    }
}

// Reads the cells of a compressed image into `cells` as far as the data goes; returns how
// many were read. Runs may go on across rows; one past the last cell is cut there.
std::size_t decompress(std::span<const std::uint8_t> data, std::vector<pc::cell>& cells) {
    std::size_t filled = 0;
    std::size_t at = 0;
    const auto byte = [&](std::uint8_t& b) {
        if (at >= data.size()) {
            return false;
        }
        b = data[at++];
        return true;
    };
    while (filled < cells.size()) {
        std::uint8_t head = 0;
        if (!byte(head)) {
            break;
        }
        // The cap keeps writes inside `cells`. When it cuts a run the picture is full, so the loop
        // ends and the run's unread bytes do not matter.
        const std::size_t n = std::min<std::size_t>((head & 0x3F) + 1u, cells.size() - filled);
        const std::uint8_t kind = head & 0xC0;
        // Holds the half or halves the run shares, read once; the loop below reads the others for
        // each cell. Head 43h means four cells: one character byte, then four attributes.
        pc::cell same{0, 0};
        if ((kind == run_character || kind == run_both) && !byte(same.ch)) {
            break;
        }
        if ((kind == run_attribute || kind == run_both) && !byte(same.attr)) {
            break;
        }
        for (std::size_t i = 0; i < n; ++i) {
            pc::cell c = same;
            if ((kind == run_plain || kind == run_attribute) && !byte(c.ch)) {
                // A cell is counted only when both halves are there, so data that stops between
                // them leaves that cell blank and out of the count.
                return filled;
            }
            if ((kind == run_plain || kind == run_character) && !byte(c.attr)) {
                return filled;
            }
            cells[filled++] = c;
        }
    }
    return filled;
}

bool sauce_is_xbin(const std::optional<sauce_record>& record, std::string& error) {
    // Data type 0 is accepted like a missing record; `error` is set only when the answer is false.
    if (!record || record->data_type == 0 || record->data_type == sauce_xbin) {
        return true;
    }
    error = "its SAUCE record says it is not XBin (data type " + std::to_string(record->data_type) +
            ")";
    return false;
}
} // namespace

write_result write_xbin(const picture& pic, const sauce_text& text, sauce_use use,
                        bool compressed) {
    std::vector<std::uint8_t> out(xbin_id, xbin_id + id_length);
    put_number(out, pic.width);
    put_number(out, pic.height);
    // The height byte is filled in even without a font.
    out.push_back(static_cast<std::uint8_t>(pic.font ? pic.font->height : default_font_height));
    out.push_back(static_cast<std::uint8_t>(
        (pic.palette ? has_palette : 0) | (pic.font ? has_font : 0) |
        (compressed ? is_compressed : 0) | (pic.bright_backgrounds ? non_blink : 0) |
        (pic.font && pic.font->characters == 512 ? has_512_characters : 0)));
    if (pic.palette) {
        for (const auto& colour : pic.palette->colours) {
            out.insert(out.end(), colour.begin(), colour.end());
        }
    }
    if (pic.font) {
        // The file gives no length for the font. The reader works it out as characters times
        // height, 256 * 16 = 4096 bytes for example, so `glyphs` must hold exactly that many or
        // the cells after it are read from the wrong place.
        out.insert(out.end(), pic.font->glyphs.begin(), pic.font->glyphs.end());
    }
    for (int row = 0; row < pic.height; ++row) {
        if (compressed) {
            compress_row(out, pic.row(row));
        } else {
            for (const pc::cell c : pic.row(row)) {
                out.push_back(c.ch);
                out.push_back(c.attr);
            }
        }
    }
    end_with_sauce(out, pic, text, use, {sauce_xbin, 0, 0, 0, false});
    return {true, {}, std::move(out)};
}

read_result read_xbin(std::span<const std::uint8_t> file, picture& pic) {
    const sauce_split split = split_sauce(file);
    std::string error;
    if (!sauce_is_xbin(split.record, error)) {
        return read_failed(error);
    }
    const auto content = split.content;
    // The size is tested first, which also makes the header bytes up to index 10 readable below.
    if (content.size() < header_size ||
        !std::equal(xbin_id, xbin_id + id_length, content.begin())) {
        return read_failed("it does not start as XBin does (\"XBIN\" and 1Ah)");
    }
    const int width = content[5] | content[6] << 8;
    const int height = content[7] | content[8] << 8;
    const int font_height = content[9];
    const std::uint8_t flags = content[10];
    if (!size_allowed(width, height)) {
        return read_failed("its header gives " + size_text(width, height) +
                           " cells, which is no picture's size");
    }
    // Filled in apart from `pic`, so a refusal further down leaves the caller's picture as it was.
    picture read;
    read.width = width;
    read.height = height;
    read.bright_backgrounds = (flags & non_blink) != 0;
    std::size_t at = header_size;
    if ((flags & has_palette) != 0) {
        // `at` moves only past blocks found to be whole, so it never exceeds the size and this
        // subtraction cannot wrap.
        if (content.size() - at < palette_size) {
            return read_failed("it ends inside its palette");
        }
        text_palette palette;
        for (std::size_t i = 0; i < palette_size; ++i) {
            // Three bytes make a colour: byte 7 is component 1 of colour 2. The mask keeps the 6
            // bits a component has.
            palette.colours[i / 3][i % 3] = content[at + i] & 0x3F;
        }
        read.palette = palette;
        at += palette_size;
    }
    if ((flags & has_font) != 0) {
        // The height is checked only when a font follows; otherwise the byte is not used.
        if (font_height < 1 || font_height > 32) {
            return read_failed("its font is " + std::to_string(font_height) +
                               " scan lines high, not 1 to 32");
        }
        text_font font;
        font.height = font_height;
        font.characters = (flags & has_512_characters) != 0 ? 512 : 256;
        const std::size_t size = static_cast<std::size_t>(font.characters) * font.height;
        if (content.size() - at < size) {
            return read_failed("it ends inside its font");
        }
        font.glyphs.assign(content.begin() + static_cast<std::ptrdiff_t>(at),
                           content.begin() + static_cast<std::ptrdiff_t>(at + size));
        read.font = std::move(font);
        at += size;
    }
    // Every cell starts as a black blank, so those the data does not reach need no further step.
    read.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                      pc::cell{0, 0});
    const auto data = content.subspan(at);
    std::size_t filled = 0;
    if ((flags & is_compressed) != 0) {
        filled = decompress(data, read.cells);
    } else {
        // Counts whole cells only and no more than the picture has: 3001 bytes for 2000 cells fill
        // 1500 and the odd byte is dropped. The copy below relies on a cell being two bytes,
        // character first, as in the file.
        filled = std::min(read.cells.size(), data.size() / pc::cell_bytes);
        std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(filled * 2),
                  reinterpret_cast<std::uint8_t*>(read.cells.data()));
    }
    keep_sauce(read, split.record, split.comments);
    pic = std::move(read);
    // Uses `pic`, as `read` has been moved from. Data that ends early is a note and not a refusal.
    if (filled < pic.cells.size()) {
        return read_done("the file ends after " + std::to_string(filled) + " of its " +
                         std::to_string(pic.cells.size()) + " cells; the rest are black blanks");
    }
    return read_done();
}

} // namespace b800::formats
