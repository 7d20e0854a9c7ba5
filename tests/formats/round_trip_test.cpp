// Pages written in one format and read back must give the same cells.
#include <gtest/gtest.h>

#include "formats/format.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;

using testing::put_text;
using testing::random_page;

// One case of the test below: a page, and the format it is written to and read from.
struct round_trip {
    const char* name;
    format through;
    picture page;
};

picture text_page() {
    picture pic = blank_picture(0x07, false);
    // Attribute 07 throughout, so that the same page can also go through plain text, which has to
    // read back as 07. The bytes 01 to 03, 7F and FF are characters of the page here, not
    // controls.
    put_text(pic, 0, 0, "\xC9\xCD\xCD\xBB Caf\x82 \xDB\xB2\xB1\xB0 \x01\x02\x03 \xE1\xE6\xF8",
             0x07);
    put_text(pic, 10, 12, "middle of the page ~ | { } \\ ` \x7F \xFF", 0x07);
    // A full last row: wrapping after column 80 must not add a row, which the height check would
    // catch.
    put_text(pic, 0, 24, std::string(80, '\xC4'), 0x07);
    return pic;
}

picture colour_page(bool bright) {
    picture pic = blank_picture(0x00, bright);
    for (int row = 0; row < page_rows; ++row) {
        for (int col = 0; col < page_columns; ++col) {
            // 7 is odd, so the low byte goes through all 256 attributes in every 256 consecutive
            // cells. Cell 37, for instance, gets 259 - 256 = 3.
            const auto attr = static_cast<std::uint8_t>((row * 80 + col) * 7);
            put_text(pic, col, row, std::string(1, static_cast<char>('A' + (col + row) % 26)),
                     attr);
        }
    }
    // Blanks in the default colours inside and at the end of rows, and an empty row.
    put_text(pic, 10, 3, "    ", 0x07);
    // Trailing blanks are what a writer might leave out; the reader must still give them back as
    // blanks in 07.
    put_text(pic, 70, 4, std::string(10, ' '), 0x07);
    put_text(pic, 0, 5, std::string(80, ' '), 0x07);
    return pic;
}

// A page of every byte the ANSI text can carry, in every attribute.
picture every_carried_byte(bool bright, int width = page_columns, int height = page_rows) {
    picture pic = random_page(7, bright, width, height);
    for (pc::cell& c : pic.cells) {
        // Tab, line feed, carriage return, end of file and escape act as controls in ANSI text and
        // would not come back as characters. The random attribute of such a cell is kept.
        if (c.ch == 0x09 || c.ch == 0x0A || c.ch == 0x0D || c.ch == 0x1A || c.ch == 0x1B) {
            c.ch = 'x';
        }
    }
    return pic;
}

picture binary_page(bool bright, int width = page_columns, int height = page_rows) {
    return random_page(11, bright, width, height);
}

// Text in a picture of any size: a letter a cell, and blank rows at the end.
picture tall_text(int width, int height) {
    picture pic = make_picture(width, height);
    // The last two rows stay blank, and since the heights are compared, they have to survive the
    // trip. The sum on the left keeps the loop from running when the height is 2 or less.
    for (int row = 0; row + 2 < height; ++row) {
        for (int col = 0; col < width; ++col) {
            pic.at(col, row).ch = static_cast<std::uint8_t>('a' + (col + row) % 26);
        }
    }
    return pic;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// round_trip. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const round_trip& c, std::ostream* os) {
    *os << c.name;
}

class RoundTrip : public ::testing::TestWithParam<round_trip> {};

TEST_P(RoundTrip, GivesTheSameCells) {
    const round_trip& c = GetParam();
    const write_result written = write_picture(c.through, c.page, {});
    ASSERT_TRUE(written.ok) << written.message;
    // A successful write can still carry a note about something lost, and for these pages there
    // must be none.
    EXPECT_TRUE(written.message.empty()) << written.message;
    // Starts with another attribute and the opposite flag, so a reader that leaves either
    // untouched fails the comparisons below.
    picture read = blank_picture(0x5A, !c.page.bright_backgrounds);
    const read_result result = read_picture(c.through, written.bytes, read);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty()) << result.message;
    ASSERT_EQ(read.width, c.page.width);
    ASSERT_EQ(read.height, c.page.height);
    // The sizes were asserted equal first, so one index is valid in both pictures.
    for (std::size_t i = 0; i < read.cells.size(); ++i) {
        ASSERT_EQ(read.cells[i].ch, c.page.cells[i].ch) << "cell " << i;
        ASSERT_EQ(read.cells[i].attr, c.page.cells[i].attr) << "attribute of cell " << i;
    }
    // For the other two formats the flag is not compared: their pages all have it off, while the
    // picture read into starts with it on.
    if (c.through != format::txt && c.through != format::scn) {
        EXPECT_EQ(read.bright_backgrounds, c.page.bright_backgrounds);
    }
}

// The wide and tall cases go beyond the 80 by 25 page, so that no size can be taken for granted on
// the way back.
const round_trip round_trips[] = {
    {"ScnText", format::scn, text_page()},
    {"ScnBinary", format::scn, binary_page(false)},
    {"AnsText", format::ans, text_page()},
    {"AnsColours", format::ans, colour_page(false)},
    {"AnsIceColours", format::ans, colour_page(true)},
    {"AnsEveryCarriedByte", format::ans, every_carried_byte(false)},
    {"AnsEveryCarriedByteIce", format::ans, every_carried_byte(true)},
    {"AnsBlankPage", format::ans, blank_picture(0x07, false)},
    {"BinText", format::bin, text_page()},
    {"BinBinary", format::bin, binary_page(false)},
    {"BinBinaryIce", format::bin, binary_page(true)},
    {"TxtText", format::txt, text_page()},
    {"TxtBlankPage", format::txt, blank_picture(0x07, false)},
    {"AnsWide", format::ans, every_carried_byte(true, 160, 60)},
    {"AnsTall", format::ans, every_carried_byte(false, 80, 600)},
    {"BinWide", format::bin, binary_page(true, 160, 60)},
    {"BinTall", format::bin, binary_page(false, 80, 600)},
    {"TxtWide", format::txt, tall_text(160, 60)},
    {"TxtTall", format::txt, tall_text(80, 600)},
};

// GoogleTest builds the test names from these, so each name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::ValuesIn(round_trips),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace b800::formats
