// b800conv's readers of the art formats checked against an independent reader: the renderer's
// own command line, `ansilove`. Each file is made here from its format's published layout and
// drawn twice: by `ansilove` straight from the file, and by b800conv, whose PNG goes through the
// renderer's binary text or XBin path with the cells, palette and font b800conv read. The two
// images must be the same pixel for pixel. The .xb b800conv writes, drawn by `ansilove`, must be
// the same picture too. Where the renderer's own reader differs from the format in a known way,
// the case says how and gives the renderer the option that stands for what the file says.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../formats/png_decode.h"
#include "conv_run.h"

namespace b800::test {
namespace {

using formats::testing::decode_png;
using formats::testing::rgb_image;

constexpr int glyph_width = 8;

// The VGA's 16 colours as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> vga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::string little_endian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
    return out;
}

std::string big_endian(std::uint32_t value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>(value >> shift);
    }
    return out;
}

std::string padded(const std::string& text, std::size_t length, char fill) {
    std::string field = text.substr(0, length);
    field.resize(length, fill);
    return field;
}

// Fields of a SAUCE record that the readers act on.
struct sauce_fields {
    int data_type = 0;
    int file_type = 0;
    int tinfo1 = 0;
    int flags = 0;
    int comments = 0;
};

// A SAUCE record after an end-of-file byte, with a comment block of `comments` lines.
std::string sauce(const sauce_fields& f, std::size_t file_size) {
    std::string out = "\x1A";
    if (f.comments > 0) {
        out += "COMNT";
        for (int line = 0; line < f.comments; ++line) {
            out += padded("comment line " + std::to_string(line + 1), 64, ' ');
        }
    }
    out += "SAUCE00" + padded("Title", 35, ' ') + padded("Author", 20, ' ') +
           padded("Group", 20, ' ') + "20240102" +
           little_endian(static_cast<std::uint32_t>(file_size), 4);
    out += static_cast<char>(f.data_type);
    out += static_cast<char>(f.file_type);
    out += little_endian(static_cast<std::uint32_t>(f.tinfo1), 2) + std::string(6, '\0');
    out += static_cast<char>(f.comments);
    out += static_cast<char>(f.flags);
    return out + std::string(22, '\0');
}

// `count` cells with characters across the code page in every attribute, so that a reader that
// drops, swaps or shifts a byte shows.
std::string varied_cells(int count) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
        cells += static_cast<char>(i * 73 + 5);
        cells += static_cast<char>(i * 37 + 11);
    }
    return cells;
}

// A font of `characters` glyphs `height` scan lines high, no two glyphs or lines alike.
std::string varied_font(int height, int characters = 256) {
    std::string font;
    for (int glyph = 0; glyph < characters; ++glyph) {
        for (int line = 0; line < height; ++line) {
            font += static_cast<char>(glyph * 7 + line * 31 + (glyph >> 3) + (glyph >> 8) * 85);
        }
    }
    return font;
}

// 16 colours of 6 bits a component, none of them the VGA's.
std::string varied_palette() {
    std::string palette;
    for (int n = 0; n < 16; ++n) {
        palette += static_cast<char>((n * 4 + 3) & 63);
        palette += static_cast<char>((60 - n * 3) & 63);
        palette += static_cast<char>((n * 9 + 1) & 63);
    }
    return palette;
}

// XBin's compression of `cells`, row by row: runs of up to 64 cells, each of one kind (cells in
// full, one character, one attribute, or one cell repeated).
std::string xbin_compressed(const std::string& cells, int width) {
    std::string out;
    const auto ch = [&](std::size_t n) { return cells[2 * n]; };
    const auto attr = [&](std::size_t n) { return cells[2 * n + 1]; };
    const std::size_t total = cells.size() / 2;
    for (std::size_t row = 0; row * width < total; ++row) {
        const std::size_t end = std::min(total, (row + 1) * width);
        for (std::size_t at = row * width; at < end;) {
            std::size_t n = 1;
            const auto run = [&](auto same) {
                while (at + n < end && n < 64 && same(at + n)) {
                    ++n;
                }
            };
            run([&](std::size_t i) { return ch(i) == ch(at) && attr(i) == attr(at); });
            int kind = 3;
            if (n == 1) {
                run([&](std::size_t i) { return ch(i) == ch(at); });
                kind = 1;
            }
            if (n == 1) {
                run([&](std::size_t i) { return attr(i) == attr(at); });
                kind = 2;
            }
            if (n == 1) {
                kind = 0;
                run([&](std::size_t i) {
                    return i + 1 >= end || (ch(i) != ch(i + 1) && attr(i) != attr(i + 1));
                });
            }
            out += static_cast<char>(kind << 6 | static_cast<int>(n - 1));
            if (kind == 1 || kind == 3) {
                out += ch(at);
            }
            if (kind == 2 || kind == 3) {
                out += attr(at);
            }
            for (std::size_t i = at; i < at + n; ++i) {
                if (kind == 0 || kind == 2) {
                    out += ch(i);
                }
                if (kind == 0 || kind == 1) {
                    out += attr(i);
                }
            }
            at += n;
        }
    }
    return out;
}

// Cells with runs of repeated, same-character and same-attribute cells among varied ones, so
// that every kind of run is used.
std::string cells_with_runs(int count) {
    std::string cells = varied_cells(count);
    for (int i = 0; i < count; ++i) {
        const int part = i % 40;
        if (part < 9) {
            cells[2 * i] = 'A';
            cells[2 * i + 1] = '\x9E';
        } else if (part < 15) {
            cells[2 * i] = '\xDB';
        } else if (part < 22) {
            cells[2 * i + 1] = '\x1F';
        }
    }
    return cells;
}

// Where two images first differ and in how many pixels.
::testing::AssertionResult same_pixels(const rgb_image& ours, const rgb_image& theirs,
                                       int glyph_height = 16) {
    if (ours.width != theirs.width || ours.height != theirs.height) {
        return ::testing::AssertionFailure()
               << "b800conv's image is " << ours.width << " x " << ours.height
               << " pixels, ansilove's " << theirs.width << " x " << theirs.height;
    }
    long differing = 0;
    std::string first;
    for (int y = 0; y < ours.height; ++y) {
        for (int x = 0; x < ours.width; ++x) {
            if (ours.at(x, y) != theirs.at(x, y) && differing++ == 0) {
                first = "first in the cell at column " + std::to_string(x / glyph_width) +
                        ", row " + std::to_string(y / glyph_height);
            }
        }
    }
    if (differing > 0) {
        return ::testing::AssertionFailure() << differing << " pixels differ, " << first;
    }
    return ::testing::AssertionSuccess();
}

class Ansilove : public B800conv {
  protected:
    void SetUp() override {
        if (std::system("command -v ansilove > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "the ansilove program is not installed (scripts/install-deps.sh)";
        }
        B800conv::SetUp();
    }

    rgb_image decoded(const std::string& name) const {
        const std::string png = read(name);
        return decode_png(std::vector<std::uint8_t>(png.begin(), png.end()));
    }

    // `name` drawn by ansilove with `options`.
    rgb_image drawn_by_ansilove(const std::string& name, const std::string& options = "") const {
        const std::string command = "cd '" + dir_.string() + "' && ansilove -q " + options +
                                    " -o '" + name + ".ansilove.png' '" + name +
                                    "' > .ansilove.out 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command << ": " << read(".ansilove.out");
        return decoded(name + ".ansilove.png");
    }

    // `name` read by b800conv with `options` and drawn as a PNG.
    rgb_image drawn_by_b800conv(const std::string& name, const std::string& options = "") const {
        const run_result r = run(options + " --cell-width 8 " + name + " " + name + ".png");
        EXPECT_EQ(r.status, 0) << r.err;
        return decoded(name + ".png");
    }

    // The file `name` read with `ours` against the file `reference` drawn by ansilove with
    // `theirs`: b800conv's PNG of it, and the .xb b800conv writes of it drawn by ansilove.
    void expect_same_picture(const std::string& name, const std::string& theirs,
                             const std::string& ours = "", int glyph_height = 16,
                             std::string reference = "") {
        SCOPED_TRACE(name);
        const rgb_image drawn = drawn_by_ansilove(reference.empty() ? name : reference, theirs);
        EXPECT_GT(drawn.width, 0);
        EXPECT_TRUE(same_pixels(drawn_by_b800conv(name, ours), drawn, glyph_height))
            << "b800conv's PNG";
        const run_result r = run(ours + " " + name + " " + name + ".xb");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(same_pixels(drawn_by_ansilove(name + ".xb"), drawn, glyph_height))
            << "the .xb b800conv wrote, drawn by ansilove";
    }

    // `body` as `stem` + `ext`, then with a SAUCE record of `fields`, then with the record and
    // two lines of comments, each drawn the same. The renderer's command line takes the wrong
    // length off a file whose record has comments (129 - (5 + 64 x lines) bytes rather than
    // 129 + 5 + 64 x lines), so that file is checked against the renderer's picture of the
    // bare one.
    void expect_same_with_sauce(const std::string& stem, const std::string& ext,
                                const std::string& body, sauce_fields fields,
                                const std::string& theirs = "", const std::string& ours = "",
                                const std::string& theirs_with_sauce = "") {
        write(stem + ext, body);
        write(stem + "_sauce" + ext, body + sauce(fields, body.size()));
        fields.comments = 2;
        write(stem + "_comments" + ext, body + sauce(fields, body.size()));
        expect_same_picture(stem + ext, theirs, ours);
        expect_same_picture(stem + "_sauce" + ext, theirs_with_sauce);
        expect_same_picture(stem + "_comments" + ext, theirs, ours, 16, stem + ext);
    }
};

// Artworx: a version byte, 64 palette entries of which the EGA's 16 are used, a font of 16
// scan lines, then rows of 80 cells. The renderer always takes bit 7 as a bright background and
// so does b800conv: the format has no blink.
TEST_F(Ansilove, ArtworxPaletteFontAndCells) {
    std::string file = "\x01";
    for (int entry = 0; entry < 64; ++entry) {
        file += static_cast<char>(entry);
        file += static_cast<char>((entry * 3 + 7) & 63);
        file += static_cast<char>(63 - entry);
    }
    file += varied_font(16) + varied_cells(80 * 4);
    expect_same_with_sauce("art", ".adf", file, {});
}

// iCE Draw: 04h "1.4", the first and last column and row, cells with runs (the word 0001h, a
// 16-bit count, the cell), then the font and the palette. The renderer takes any character 01h
// as a run whatever its attribute, reads the count's low byte only, and counts rows of 80 cells
// whatever the header's width: the picture is 80 wide, its runs shorter than 256 cells, and
// no cell of its own is character 01h.
TEST_F(Ansilove, IceDrawRunsFontAndPalette) {
    const int rows = 3;
    std::string file = std::string("\x04") + "1.4" + little_endian(0, 2) + little_endian(0, 2) +
                       little_endian(79, 2) + little_endian(rows - 1, 2);
    std::string cells = cells_with_runs(80 * rows);
    for (std::size_t at = 0; at < cells.size(); at += 2) {
        cells[at] = cells[at] == '\x01' ? '\x02' : cells[at];
    }
    for (std::size_t at = 0; at < cells.size();) {
        std::size_t n = 1;
        while (at + 2 * n < cells.size() && cells.compare(at + 2 * n, 2, cells, at, 2) == 0) {
            ++n;
        }
        if (n >= 3) {
            file += "\x01" + std::string(1, '\0') +
                    little_endian(static_cast<std::uint32_t>(n), 2) + cells.substr(at, 2);
        } else {
            file += cells.substr(at, 2 * n);
        }
        at += 2 * n;
    }
    file += varied_font(16) + varied_palette();
    expect_same_with_sauce("art", ".idf", file, {});
}

// XBin: width, height, font height and flags; its palette, its font, then its cells, compressed
// or not. The non-blink flag is set: the renderer draws bit 7 as a bright background whatever
// the flag says.
TEST_F(Ansilove, XbinPaletteFontCompressedOrNot) {
    struct variant {
        const char* name;
        int width, height, font_height, characters;
        bool compressed;
    };
    for (const variant v :
         {variant{"plain.xb", 80, 4, 16, 256, false}, variant{"packed.xb", 80, 4, 16, 256, true},
          variant{"wide.xb", 172, 3, 16, 256, true}, variant{"short.xb", 40, 5, 8, 512, false}}) {
        const std::string cells = cells_with_runs(v.width * v.height);
        const int flags =
            0x01 | 0x02 | (v.compressed ? 0x04 : 0) | 0x08 | (v.characters == 512 ? 0x10 : 0);
        std::string file = std::string("XBIN\x1A") + little_endian(v.width, 2) +
                           little_endian(v.height, 2) + static_cast<char>(v.font_height) +
                           static_cast<char>(flags) + varied_palette() +
                           varied_font(v.font_height, v.characters) +
                           (v.compressed ? xbin_compressed(cells, v.width) : cells);
        write(v.name, file);
        expect_same_picture(v.name, "", "", v.font_height);
    }
    expect_same_with_sauce("art", ".xb",
                           std::string("XBIN\x1A") + little_endian(80, 2) + little_endian(2, 2) +
                               "\x10\x0F" + varied_palette() + varied_font(16) +
                               xbin_compressed(varied_cells(160), 80),
                           {6, 0, 80, 0, 0});
}

// TundraDraw: 18h "TUNDRA24", then characters drawn in the colours last set: 02h, 04h and 06h
// draw a character after setting the foreground, the background or both (24-bit colours in 32
// bits, big-endian). Here every colour is one of the VGA's 16, so the pictures must be the same.
std::string tundra_cells(int count) {
    std::string file;
    for (int i = 0; i < count; ++i) {
        const char ch = static_cast<char>(33 + (i * 7) % 200);
        const std::uint32_t fg = vga[static_cast<std::size_t>(i * 5 % 16)];
        const std::uint32_t bg = vga[static_cast<std::size_t>((i * 3 + 1) % 16)];
        switch (i % 4) {
        case 0:
            file += ch;
            break;
        case 1:
            file += "\x02" + std::string(1, ch) + big_endian(fg);
            break;
        case 2:
            file += "\x04" + std::string(1, ch) + big_endian(bg);
            break;
        default:
            file += "\x06" + std::string(1, ch) + big_endian(fg) + big_endian(bg);
        }
    }
    return file;
}

TEST_F(Ansilove, TundraColours) {
    expect_same_with_sauce("art", ".tnd",
                           std::string("\x18") + "TUNDRA24" + tundra_cells(80 * 3 + 17),
                           {1, 8, 100, 0, 0}, "-c 100", "--width 100", "-S");
}

// 01h and two 32-bit numbers move to a row and a column (0 the first). The renderer sizes its
// picture by the row the last move goes to as if it were a count of rows (and the wraps after
// it), so its picture of a file with a move ends a row short; the rows it has are b800conv's.
TEST_F(Ansilove, TundraMoves) {
    write("moves.tnd", std::string("\x18") + "TUNDRA24" + tundra_cells(20) + "\x01" +
                           big_endian(3) + big_endian(12) + tundra_cells(30));
    const rgb_image theirs = drawn_by_ansilove("moves.tnd");
    rgb_image ours = drawn_by_b800conv("moves.tnd");
    ASSERT_EQ(ours.height, 4 * 16);
    ASSERT_EQ(theirs.height, 3 * 16);
    ours.height = theirs.height;
    ours.pixels.resize(ours.pixels.size() * 3 / 4);
    EXPECT_TRUE(same_pixels(ours, theirs));
}

// Colours off the 16 are drawn by the renderer as they are and by b800conv in the nearest of the
// 16: each pixel of b800conv's picture is the nearest VGA colour to the renderer's.
TEST_F(Ansilove, TundraColoursOffTheSixteenGoToTheNearest) {
    std::string file = std::string("\x18") + "TUNDRA24";
    for (int i = 0; i < 80 * 2; ++i) {
        const auto rgb = static_cast<std::uint32_t>(i * 0x0B1D37 + 0x204060) & 0xFFFFFF;
        file += "\x06" + std::string(1, static_cast<char>('0' + i % 40)) + big_endian(rgb) +
                big_endian(rgb ^ 0x808080);
    }
    write("off.tnd", file);
    const rgb_image theirs = drawn_by_ansilove("off.tnd");
    const run_result r = run("--cell-width 8 off.tnd off.tnd.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("24-bit colours are not among the 16"), std::string::npos) << r.err;
    const rgb_image ours = decoded("off.tnd.png");
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);
    const auto nearest = [](std::uint32_t rgb) {
        std::uint32_t best = 0;
        long best_distance = -1;
        for (std::uint32_t c : vga) {
            long distance = 0;
            for (int shift : {16, 8, 0}) {
                const long d = static_cast<long>((rgb >> shift) & 0xFF) -
                               static_cast<long>((c >> shift) & 0xFF);
                distance += d * d;
            }
            if (best_distance < 0 || distance < best_distance) {
                best = c;
                best_distance = distance;
            }
        }
        return best;
    };
    long differing = 0;
    for (int y = 0; y < ours.height; ++y) {
        for (int x = 0; x < ours.width; ++x) {
            differing += ours.at(x, y) != nearest(theirs.at(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// PCBoard: text with @Xbf colour codes and @CLS@. The renderer draws backgrounds 8-F bright
// whatever the file says; b800conv takes them as the attribute's bit 7, which is a bright
// background when SAUCE says iCE colours (else `--bright`) and blinks otherwise. The renderer
// clears to nothing where b800conv clears to blanks in the colour set, keeps no @POS:n@, and
// drops an @ that starts no code: the clear here is in a black background, and the rest is
// not used. Its -S takes no width from a PCBoard file's record (TInfo1, which b800conv
// reads), so the width is given to it.
TEST_F(Ansilove, PcboardColourCodes) {
    std::string file = "junk to be cleared@X07@CLS@";
    const char* hex = "0123456789ABCDEF";
    for (int bg = 0; bg < 16; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            file += std::string("@X") + hex[bg] + hex[fg] + static_cast<char>('A' + (bg + fg) % 26);
        }
        file += bg % 3 == 0 ? "\r\n" : "";
    }
    file += "\r\n@X07plain text\r\n";
    expect_same_with_sauce("art", ".pcb", file, {1, 4, 100, 0x01, 0}, "-c 100",
                           "--width 100 --bright", "-c 100");
}

// Binary text with iCE colours, 80 columns: given on the command lines, and from SAUCE (the
// width as twice the file type and in TInfo1, the iCE flag). The renderer's -S takes the width
// of binary text from the record but not its iCE flag, so it is given -i as well.
TEST_F(Ansilove, BinaryTextWithIceColours) {
    const std::string cells = varied_cells(80 * 4);
    expect_same_with_sauce("art", ".bin", cells, {5, 40, 80, 0x01, 0}, "-c 80 -i",
                           "--width 80 --bright", "-S -i");
}

// ANSI art that switches iCE colours on with ESC[?33h: b800conv acts on the switch, the renderer
// skips it, so it is given -i. With the SAUCE record's iCE flag instead, both read the flag.
TEST_F(Ansilove, AnsiWithIceColours) {
    std::string art;
    for (int cell = 0; cell < 256; ++cell) {
        const int fg = cell % 16;
        const int bg = cell / 16;
        art += "\x1B[0;" + std::string(fg >= 8 ? "1;" : "") + (bg >= 8 ? "5;" : "") + "3" +
               std::to_string(fg % 8) + ";4" + std::to_string(bg % 8) + "m" +
               static_cast<char>(0xB0 + cell % 4);
    }
    write("switch.ans", "\x1B[?33h" + art);
    expect_same_picture("switch.ans", "-i");
    write("flag.ans", art + sauce({1, 1, 80, 0x01, 2}, art.size()));
    expect_same_picture("flag.ans", "-S");
}

} // namespace
} // namespace b800::test
