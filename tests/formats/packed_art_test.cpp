// Artworx, iCE Draw, PCBoard and TundraDraw files made here from their published layouts.
#include "formats/packed_art.h"

#include <gtest/gtest.h>

#include "formats/sauce.h"

#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::bytes_of;

void append(std::vector<std::uint8_t>& file, std::initializer_list<std::uint8_t> bytes) {
    file.insert(file.end(), bytes.begin(), bytes.end());
}

// A font whose glyph n is n in every scan line, so that where each glyph went shows.
std::vector<std::uint8_t> numbered_font() {
    std::vector<std::uint8_t> font;
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never reach
    // 256.
    for (int glyph = 0; glyph < 256; ++glyph) {
        font.insert(font.end(), 16, static_cast<std::uint8_t>(glyph));
    }
    return font;
}

TEST(Artworx, PaletteOfTheEgaEntriesFontAndCells) {
    std::vector<std::uint8_t> file = {1};
    // Red is the entry's own number and blue is 63 minus it, so a colour read back tells which of
    // the 64 entries it was taken from. Colour 8 with a red of 56, for example, came from entry
    // 56.
    for (int entry = 0; entry < 64; ++entry) {
        append(file, {static_cast<std::uint8_t>(entry), 0, static_cast<std::uint8_t>(63 - entry)});
    }
    const auto font = numbered_font();
    file.insert(file.end(), font.begin(), font.end());
    // 83 cells fill one row of 80 and three columns of the next, so the height has to be rounded
    // up to 2. The last one, number 82, falls at column 2 of row 1 and holds 'a' + 4, an 'e'.
    for (int cell = 0; cell < 80 + 3; ++cell) {
        append(file, {static_cast<std::uint8_t>('a' + cell % 26), 0x9E});
    }
    picture pic;
    const read_result result = read_artworx(file, pic);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(pic.width, 80);
    EXPECT_EQ(pic.height, 2);
    EXPECT_EQ(pic.at(2, 1), (pc::cell{'a' + 82 % 26, 0x9E}));
    EXPECT_EQ(pic.at(3, 1), (pc::cell{0, 0})) << "the rest of the last row is black blanks";
    EXPECT_TRUE(pic.bright_backgrounds);
    ASSERT_TRUE(pic.palette);
    EXPECT_EQ(pic.palette->colours[6][0], 20) << "brown is the EGA's entry 20";
    EXPECT_EQ(pic.palette->colours[8][0], 56);
    // Blue is 63 - entry, so a 0 here means that colour 15 came from entry 63.
    EXPECT_EQ(pic.palette->colours[15][2], 0);
    ASSERT_TRUE(pic.font);
    EXPECT_EQ(pic.font->glyphs, font);

    // A refused file must leave the caller's picture as it was, so this one starts with a width
    // that a successful read of the sample above would not give.
    picture kept = make_picture(3, 3);
    EXPECT_FALSE(read_artworx(bytes_of("short"), kept).ok);
    EXPECT_EQ(kept.width, 3);
}

TEST(IceDraw, RunsFontAndPalette) {
    // The last two words, low byte first, are the last column and the last row counted from 0: 3
    // and 1 here.
    std::vector<std::uint8_t> file = {0x04, '1', '.', '4', 0, 0, 0, 0, 3, 0, 1, 0}; // 4 x 2
    // The pair 01 00 starts a run: a count of 5, low byte first, then the cell to repeat. The
    // final 01 07 has the same character byte but another attribute, so it stands for itself. That
    // makes 1 + 5 + 1 = 7 cells, with the run crossing from row 0 into row 1.
    append(file, {'a', 0x1E, 0x01, 0x00, 5, 0, 'r', 0xCF, 0x01, 0x07}); // a cell, not a run
    const auto font = numbered_font();
    file.insert(file.end(), font.begin(), font.end());
    for (int n = 0; n < 16; ++n) {
        // Each entry is different, so a palette read from the wrong offset shows: colour 7 must be
        // 7, 14, 9.
        append(file, {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(2 * n), 9});
    }
    picture pic;
    const read_result result = read_ice_draw(file, pic);
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(pic.width, 4);
    ASSERT_EQ(pic.height, 2);
    // The data ends one cell short of 4 x 2, and the eighth cell is expected as a blank in
    // attribute 07.
    const std::vector<pc::cell> expected = {{'a', 0x1E}, {'r', 0xCF}, {'r', 0xCF},  {'r', 0xCF},
                                            {'r', 0xCF}, {'r', 0xCF}, {0x01, 0x07}, {' ', 0x07}};
    EXPECT_EQ(pic.cells, expected);
    EXPECT_TRUE(pic.bright_backgrounds);
    ASSERT_TRUE(pic.palette);
    EXPECT_EQ(pic.palette->colours[7], (std::array<std::uint8_t, 3>{7, 14, 9}));
    ASSERT_TRUE(pic.font);
    EXPECT_EQ(pic.font->glyphs, font);
    // The literal is split after \x04 because a hex escape takes in every hex digit that follows,
    // and would swallow the '1' of the version.
    EXPECT_FALSE(read_ice_draw(bytes_of("\x04"
                                        "1.3 and more"),
                               pic)
                     .ok);
}

// The end-of-file byte before a SAUCE record is not part of the picture: not the last byte
// of an iCE Draw palette (which the format places at the file's end), not a character of a
// TundraDraw picture. A record that gives the file's size keeps a last byte of 1Ah that is the
// file's own.
TEST(PackedArt, TheEndOfFileByteBeforeARecordIsNotThePicture) {
    // The header gives 2 columns and 1 row, but one cell is stored. The font and palette follow it
    // directly, so where the cells stop depends on where the file's content is taken to end.
    std::vector<std::uint8_t> ice = {0x04, '1', '.', '4', 0, 0, 0, 0, 1, 0, 0, 0, 'a', 0x1E};
    ice.resize(ice.size() + 256 * 16 + 16 * 3, 0x1A); // the palette's last byte is 26
    const std::size_t size = ice.size();
    // A size of 0 stands for a record that doesn't give one. The first pass therefore ends the
    // palette in 05, which leaves the 1Ah before the record as the byte to drop; the second keeps
    // 1Ah as the palette's own last byte and gives the true size.
    for (const std::uint32_t file_size : {0u, static_cast<std::uint32_t>(size)}) {
        std::vector<std::uint8_t> file = ice;
        if (file_size == 0) {
            file.back() = 0x05;
        }
        append_sauce(file, {.file_size = file_size, .comments = 1}, {"a comment"});
        picture pic;
        ASSERT_TRUE(read_ice_draw(file, pic).ok);
        ASSERT_EQ(pic.width, 2);
        EXPECT_EQ(pic.at(0, 0), (pc::cell{'a', 0x1E}));
        ASSERT_TRUE(pic.palette);
        // Were the end-of-file byte counted as content in the first pass, the palette would be
        // taken one byte too late and this value would be 1Ah instead of 05.
        EXPECT_EQ(pic.palette->colours[15][2], file_size == 0 ? 0x05 : 0x1A) << file_size;
        EXPECT_EQ(pic.palette->colours[0][0], 0x1A);
    }

    // No colour command comes before the 'x', so it is stored as black on black, attribute 00. The
    // cell after it was never written and has the blank's 07, which tells the two apart.
    std::vector<std::uint8_t> tundra = {0x18, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4', 'x'};
    append_sauce(tundra, {});
    picture pic;
    ASSERT_TRUE(read_tundra(tundra, pic).ok);
    EXPECT_EQ(pic.at(0, 0), (pc::cell{'x', 0x00}));
    EXPECT_EQ(pic.at(1, 0), (pc::cell{' ', 0x07})) << "the end-of-file byte is no character";
}

TEST(PcBoard, AtXCodesAndCommands) {
    picture pic;
    // @X takes exactly two hex digits, so "@X4Fred" sets 4F and leaves "red" as text. "@X0@" fills
    // columns 10 to 13, and the tab then moves from 14 to 16, counted from 0. The 1Ah ends the
    // text, so what follows it is not drawn.
    const read_result result =
        read_pcboard(bytes_of("@X1Ehi@X07 x\r\n@X4Fred@POS:10@!@X0@\tq\x1A@X00ignored"), pic);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(pic.width, 80);
    EXPECT_EQ(pic.height, 2);
    EXPECT_EQ(pic.at(0, 0), (pc::cell{'h', 0x1E}));
    EXPECT_EQ(pic.at(1, 0), (pc::cell{'i', 0x1E}));
    EXPECT_EQ(pic.at(3, 0), (pc::cell{'x', 0x07}));
    EXPECT_EQ(pic.at(0, 1), (pc::cell{'r', 0x4F}));
    EXPECT_EQ(pic.at(9, 1), (pc::cell{'!', 0x4F})) << "@POS:10@ is column 10";
    EXPECT_EQ(pic.at(10, 1), (pc::cell{'@', 0x4F})) << "an @X without two hex digits is text";
    EXPECT_EQ(pic.at(16, 1), (pc::cell{'q', 0x4F})) << "a tab to column 17";
    EXPECT_FALSE(pic.bright_backgrounds);

    // @CLS@ must also take the cursor back to the top left corner: 'z' lands at (0, 0), and the
    // 'm' of "more" is gone from the second row.
    ASSERT_TRUE(read_pcboard(bytes_of("junk\r\nmore@X2F@CLS@z"), pic).ok);
    EXPECT_EQ(pic.at(0, 0), (pc::cell{'z', 0x2F}));
    EXPECT_EQ(pic.at(0, 1), (pc::cell{' ', 0x2F})) << "@CLS@ blanks in the colour set";
}

// Puts the nine identifying bytes before the body. The length comes from the string_view, so the
// literal's closing null is not copied into the file.
std::vector<std::uint8_t> tundra(std::initializer_list<std::uint8_t> body) {
    const std::string_view id = "\x18TUNDRA24";
    std::vector<std::uint8_t> file(id.size() + body.size());
    std::copy(id.begin(), id.end(), file.begin());
    std::copy(body.begin(), body.end(), file.begin() + static_cast<std::ptrdiff_t>(id.size()));
    return file;
}

TEST(Tundra, ColoursToTheNearestOfTheSixteen) {
    picture pic;
    // Command 02 carries a character and a foreground, 04 a character and a background, and 06 a
    // character and both, foreground first. Each colour is a zero byte, then red, green and blue.
    // Command 01 moves to a row and a column of four bytes each, high byte first. A colour stays
    // until it is changed: 'c' keeps the yellow of 'b' and becomes 1E, and 'e' keeps the F4 of
    // 'd'.
    const read_result exact = read_tundra(
        tundra({'a',  0x02, 'b', 0,    0xFF, 0xFF, 0x55,                   // yellow foreground
                0x04, 'c',  0,   0x00, 0x00, 0xAA,                         // blue background
                0x06, 'd',  0,   0xAA, 0x00, 0x00, 0,    0xFF, 0xFF, 0xFF, // red on white
                0x01, 0,    0,   0,    3,    0,    0,    0,    70,         // row 3, column 70
                'e'}),
        pic);
    ASSERT_TRUE(exact.ok) << exact.message;
    // Each colour above is exactly one of the sixteen, so there is no loss to report; the inexact
    // colour below must give a note.
    EXPECT_TRUE(exact.message.empty()) << exact.message;
    EXPECT_EQ(pic.width, 80);
    EXPECT_EQ(pic.height, 4);
    EXPECT_EQ(pic.at(0, 0), (pc::cell{'a', 0x00})) << "black on black before a colour is set";
    EXPECT_EQ(pic.at(1, 0), (pc::cell{'b', 0x0E}));
    EXPECT_EQ(pic.at(2, 0), (pc::cell{'c', 0x1E}));
    EXPECT_EQ(pic.at(3, 0), (pc::cell{'d', 0xF4}));
    EXPECT_EQ(pic.at(70, 3), (pc::cell{'e', 0xF4}));
    EXPECT_TRUE(pic.bright_backgrounds);

    // F04848 differs from FF5555 by 15, 13 and 13, but from the darker red AA0000 by 70, 72 and
    // 72.
    const read_result near = read_tundra(tundra({0x02, 'x', 0, 0xF0, 0x48, 0x48}), pic);
    ASSERT_TRUE(near.ok);
    EXPECT_EQ(pic.at(0, 0), (pc::cell{'x', 0x0C})) << "F04848 is nearest to light red FF5555";
    EXPECT_NE(near.message.find("1 of its 24-bit colours"), std::string::npos) << near.message;

    EXPECT_FALSE(read_tundra(bytes_of("\x18TUNDRA23"), pic).ok);
}

} // namespace
} // namespace b800::formats
