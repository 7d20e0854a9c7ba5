// XBin files made here from the format's published layout, read, written and drawn.
#include "formats/xbin.h"

#include <gtest/gtest.h>

#include "formats/png.h"
#include "png_decode.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::cell_bytes;
using testing::random_page;

// Builds the 11 bytes that open a file here. Width and height are 16-bit with the low byte first,
// so 170 becomes 0xAA, 0x00. The flags used below are 0x01 for a palette, 0x02 for a font and 0x04
// for compressed cells; those parts follow the header in that order.
std::vector<std::uint8_t> header(int width, int height, int font_height, std::uint8_t flags) {
    return {'X',
            'B',
            'I',
            'N',
            0x1A,
            static_cast<std::uint8_t>(width),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(font_height),
            flags};
}

// Appends at the end, so the order of the calls is the order of the parts in the file.
void append(std::vector<std::uint8_t>& file, std::initializer_list<std::uint8_t> bytes) {
    file.insert(file.end(), bytes.begin(), bytes.end());
}

TEST(XBinRead, EveryKindOfRunAndThePaletteAndFont) {
    // 6 x 2 cells, compressed, with a palette and an 8-line font of 256 characters.
    std::vector<std::uint8_t> file = header(6, 2, 8, 0x01 | 0x02 | 0x04);
    for (int n = 0; n < 16; ++n) {
        // Each part is a 6-bit value. Entry 5 is 20, 58, 7 and entry 15 is 60, 48, 7, the two
        // checked below.
        append(file, {static_cast<std::uint8_t>(n * 4), static_cast<std::uint8_t>(63 - n), 7});
    }
    for (int glyph = 0; glyph < 256; ++glyph) {
        for (int line = 0; line < 8; ++line) {
            file.push_back(static_cast<std::uint8_t>(glyph ^ line));
        }
    }
    // The top two bits of a control byte choose the kind of run, the low six hold its length less
    // one: 0xC2 is kind 3 with 2 + 1 = 3 cells. The five runs give 3 + 2 + 1 + 4 + 2 = 12 cells,
    // just the 6 x 2 of the header.
    append(file, {0xC2, 'a', 0x1E});                // 3 cells of one character and attribute
    append(file, {0x41, 'b', 0x01, 0x02});          // 2 cells of one character
    append(file, {0x00, 'c', 0x4F});                // 1 cell as it is
    append(file, {0x83, 0x70, 'w', 'x', 'y', 'z'}); // 4 cells of one attribute, across rows
    append(file, {0x01, 'p', 0x07, 'q', 0x08});     // 2 cells as they are
    picture pic;
    const read_result result = read_xbin(file, pic);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty()) << result.message;
    ASSERT_EQ(pic.width, 6);
    ASSERT_EQ(pic.height, 2);
    const std::vector<pc::cell> expected = {{'a', 0x1E}, {'a', 0x1E}, {'a', 0x1E}, {'b', 0x01},
                                            {'b', 0x02}, {'c', 0x4F}, {'w', 0x70}, {'x', 0x70},
                                            {'y', 0x70}, {'z', 0x70}, {'p', 0x07}, {'q', 0x08}};
    EXPECT_EQ(pic.cells, expected);
    ASSERT_TRUE(pic.palette);
    EXPECT_EQ(pic.palette->colours[5], (std::array<std::uint8_t, 3>{20, 58, 7}));
    // A part v becomes v * 4 + v / 16: 60 gives 0xF3, 48 gives 0xC3 and 7 gives 0x1C. Scaling by
    // 255 / 63 would give 0xC2 for the 48.
    EXPECT_EQ(pic.palette->rgb(15), 0xF3C31Cu) << "6-bit parts widened to 8";
    ASSERT_TRUE(pic.font);
    EXPECT_EQ(pic.font->height, 8);
    EXPECT_EQ(pic.font->characters, 256);
    EXPECT_EQ(pic.font->glyphs.size(), 256u * 8);
    EXPECT_EQ(pic.font->glyphs[65 * 8 + 3], 65 ^ 3);
    EXPECT_FALSE(pic.bright_backgrounds);
}

TEST(XBinWrite, ByteForByteRoundTrips) {
    picture pic = random_page(31, true, 170, 9);
    // Runs of every kind for the compressor to find.
    for (int col = 0; col < 70; ++col) {
        // The runs are 70 cells long because a six-bit count reaches only 64 cells, so the
        // compressor has to split each of them.
        pic.at(col, 1) = {'=', 0x1F};
        pic.at(col, 2) = {'#', static_cast<std::uint8_t>(col)};
        pic.at(col, 3) = {static_cast<std::uint8_t>(col), 0x4E};
    }
    pic.palette = vga_palette();
    // One changed entry makes the palette differ from the standard one, so a reader that fell back
    // to the standard colours would fail.
    pic.palette->colours[1] = {1, 2, 3};
    text_font font;
    font.height = 14;
    font.characters = 512;
    // One byte per scan line: 512 * 14 = 7168 bytes.
    font.glyphs.resize(512 * 14);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        font.glyphs[i] = static_cast<std::uint8_t>(i * 7);
    }
    pic.font = font;
    for (const bool compressed : {true, false}) {
        const write_result written = write_xbin(pic, {}, sauce_use::never, compressed);
        ASSERT_TRUE(written.ok) << written.message;
        picture read;
        ASSERT_TRUE(read_xbin(written.bytes, read).ok);
        EXPECT_EQ(read.width, 170);
        EXPECT_EQ(read.height, 9);
        EXPECT_EQ(read.cells, pic.cells) << compressed;
        EXPECT_EQ(read.palette, pic.palette);
        EXPECT_EQ(read.font, pic.font);
        EXPECT_TRUE(read.bright_backgrounds);
        // Writing what was read must give the same bytes again, so the picture has to carry
        // everything the writer puts into the file.
        EXPECT_EQ(write_xbin(read, {}, sauce_use::never, compressed).bytes, written.bytes)
            << "written again, byte for byte";
        // Each of the three rows takes 140 bytes plain. In runs of 64 and 6 the first shrinks to 6
        // bytes and the other two to 74 each, which saves 266. The remaining cells cost some
        // control bytes, so the check asks for 200.
        if (compressed) {
            // Rows 2 to 4 hold 70 cells each of one cell, character and attribute.
            EXPECT_LT(written.bytes.size() + 200,
                      write_xbin(pic, {}, sauce_use::never, false).bytes.size())
                << "the runs make it smaller";
        }
    }
    // A hand-made uncompressed file without palette or font comes back as it was.
    std::vector<std::uint8_t> plain = header(3, 1, 16, 0);
    append(plain, {'a', 1, 'b', 2, 'c', 3});
    picture read;
    ASSERT_TRUE(read_xbin(plain, read).ok);
    EXPECT_FALSE(read.palette);
    EXPECT_FALSE(read.font);
    // The picture has no font, yet the font height in the header must come out as 16 again for the
    // bytes to match.
    EXPECT_EQ(write_xbin(read, {}, sauce_use::as_needed, false).bytes, plain);
}

TEST(XBinRead, RefusedOrShortFilesSayWhy) {
    struct case_ {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* says;
    };
    // The size is judged before cells are read: 65535 * 65535 is 4,294,836,225, too much for a
    // 32-bit int. The 40-line font has no glyph bytes either, so its height must be refused before
    // the missing bytes are noticed.
    const case_ cases[] = {
        {"not XBin", {'X', 'B', 'I', 'M', 0x1A, 1, 0, 1, 0, 16, 0, 'a', 7}, "does not start"},
        {"no columns", header(0, 5, 16, 0), "no picture's size"},
        {"too many cells", header(65535, 65535, 16, 0), "no picture's size"},
        {"a cut palette", header(1, 1, 16, 0x01), "palette"},
        {"a font of 40 lines", header(1, 1, 40, 0x02), "40 scan lines"},
        {"a cut font", header(1, 1, 16, 0x02), "inside its font"},
    };
    // A refused file must leave the caller's picture as it was, so every case starts from a copy
    // of this page.
    const picture before = random_page(2, true);
    for (const auto& c : cases) {
        picture pic = before;
        const read_result result = read_xbin(c.file, pic);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(result.message.find(c.says), std::string::npos)
            << c.what << ": " << result.message;
        EXPECT_EQ(pic.cells, before.cells) << c.what;
    }
    // Cells the file does not hold are black blanks, with a note.
    std::vector<std::uint8_t> cut = header(4, 2, 16, 0x04);
    // One run gives 3 of the 4 * 2 = 8 cells, then the file ends. That is still a success, and the
    // message carries the note.
    append(cut, {0xC2, 'x', 0x1E});
    picture pic;
    const read_result result = read_xbin(cut, pic);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(pic.at(2, 0), (pc::cell{'x', 0x1E}));
    EXPECT_EQ(pic.at(3, 0), (pc::cell{0, 0}));
    EXPECT_NE(result.message.find("3 of its 8 cells"), std::string::npos) << result.message;
}

TEST(XBinPng, DrawnInItsOwnPaletteAndFont) {
    picture pic = make_picture(2, 1, 0x10);
    pic.at(0, 0) = {'A', 0x1F};
    pic.palette = vga_palette();
    pic.palette->colours[1] = {63, 0, 63}; // background 1: magenta instead of blue
    text_font font;
    font.glyphs.assign(256 * 16, 0x00);
    for (int line = 0; line < 16; ++line) {
        // The high bit is the leftmost pixel, so 0xF0 lights pixels 0 to 3 of the 8.
        font.glyphs[static_cast<std::size_t>('A' * 16 + line)] = 0xF0; // left half lit
    }
    pic.font = font;
    const write_result written = write_png(pic, narrow_cells);
    ASSERT_TRUE(written.ok) << written.message;
    const testing::rgb_image image = testing::decode_png(written.bytes);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    EXPECT_EQ(image.at(1, 5), 0xFFFFFFu) << "the font's lit pixels in white";
    EXPECT_EQ(image.at(6, 5), 0xFF00FFu) << "the unlit ones in the palette's background";
    // Pixel 12 lies in the second cell, whose glyph has no lit pixels; its attribute 0x10 shows
    // background 1 alone.
    EXPECT_EQ(image.at(12, 5), 0xFF00FFu);
}

} // namespace
} // namespace b800::formats
