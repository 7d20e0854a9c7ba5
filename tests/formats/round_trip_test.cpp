// Pages written in one format and read back must give the same cells.
#include <gtest/gtest.h>

#include "formats/format.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::put_text;
using testing::random_page;

struct round_trip {
    const char* name;
    format through;
    picture page;
};

picture text_page() {
    picture pic{blank_page(), false};
    // Light grey on black throughout, because this page also goes through plain text, which
    // carries no colours. The bytes 0x01 to 0x03 are printable glyphs on this page, not control
    // codes.
    put_text(pic, 0, 0, "\xC9\xCD\xCD\xBB Caf\x82 \xDB\xB2\xB1\xB0 \x01\x02\x03 \xE1\xE6\xF8",
             0x07);
    put_text(pic, 10, 12, "middle of the page ~ | { } \\ ` \x7F \xFF", 0x07);
    // Filling the bottom row to its last cell checks that the wrap at column 80 does not push the
    // page up or add a row.
    put_text(pic, 0, 24, std::string(80, '\xC4'), 0x07);
    return pic;
}

picture colour_page(bool bright) {
    picture pic{blank_page(0x00), bright};
    for (int row = 0; row < page_rows; ++row) {
        for (int col = 0; col < page_columns; ++col) {
            // 7 shares no factor with 256, so any 256 cells in a row go through every attribute
            // once. Cell 37 gives 259, which is stored as 3.
            const auto attr = static_cast<std::uint8_t>((row * 80 + col) * 7);
            // The alphabet moves on by one letter in each row, so text that lands a row or a
            // column off does not match.
            put_text(pic, col, row, std::string(1, static_cast<char>('A' + (col + row) % 26)),
                     attr);
        }
    }
    // Blanks in the default colours inside and at the end of rows, and an empty row.
    put_text(pic, 10, 3, "    ", 0x07);
    put_text(pic, 70, 4, std::string(10, ' '), 0x07);
    put_text(pic, 0, 5, std::string(80, ' '), 0x07);
    return pic;
}

// A page of every byte the ANSI text can carry, in every attribute.
picture every_carried_byte(bool bright) {
    picture pic = random_page(7, bright);
    // The step of two visits characters only; attributes may hold these five values. The
    // replacement is needed because the writer turns such characters into blanks and adds a note,
    // and the round trip demands an empty message.
    for (std::size_t i = 0; i < page_bytes; i += 2) {
        const std::uint8_t ch = pic.cells[i];
        if (ch == 0x09 || ch == 0x0A || ch == 0x0D || ch == 0x1A || ch == 0x1B) {
            pic.cells[i] = 'x';
        }
    }
    return pic;
}

picture binary_page(bool bright) {
    return random_page(11, bright);
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of round_trip.
// It makes a failure print the case name in place of the bytes of the page.
void PrintTo(const round_trip& c, std::ostream* os) {
    *os << c.name;
}

class RoundTrip : public ::testing::TestWithParam<round_trip> {};

TEST_P(RoundTrip, GivesTheSameCells) {
    const round_trip& c = GetParam();
    const write_result written = write_picture(c.through, c.page, {});
    ASSERT_TRUE(written.ok) << written.message;
    EXPECT_TRUE(written.message.empty()) << written.message;
    // The target starts with another attribute and the opposite flag, so whatever a reader forgets
    // to set shows up as a difference.
    picture read{blank_page(0x5A), !c.page.bright_backgrounds};
    const read_result result = read_picture(c.through, written.bytes, read);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty()) << result.message;
    // Comparing byte by byte names the first cell that differs: index 161 is reported as cell 80,
    // attribute. The assertion stops there, as one shift would otherwise report thousands of
    // bytes.
    for (std::size_t i = 0; i < page_bytes; ++i) {
        ASSERT_EQ(read.cells[i], c.page.cells[i])
            << "cell " << i / 2 << (i % 2 ? " attribute" : "");
    }
    // The flag is compared for ANSI and binary text, whose writers store it in the SAUCE flags.
    if (c.through != format::txt && c.through != format::scn) {
        EXPECT_EQ(read.bright_backgrounds, c.page.bright_backgrounds);
    }
}

// Each format gets only pages it can carry in full. Bright backgrounds go through ANSI and binary
// text alone, and plain text gets pages in the default colours.
const round_trip round_trips[] = {
    {"ScnText", format::scn, text_page()},
    {"ScnBinary", format::scn, binary_page(false)},
    {"AnsText", format::ans, text_page()},
    {"AnsColours", format::ans, colour_page(false)},
    {"AnsIceColours", format::ans, colour_page(true)},
    {"AnsEveryCarriedByte", format::ans, every_carried_byte(false)},
    {"AnsEveryCarriedByteIce", format::ans, every_carried_byte(true)},
    {"AnsBlankPage", format::ans, picture{blank_page(), false}},
    {"BinText", format::bin, text_page()},
    {"BinBinary", format::bin, binary_page(false)},
    {"BinBinaryIce", format::bin, binary_page(true)},
    {"TxtText", format::txt, text_page()},
    {"TxtBlankPage", format::txt, picture{blank_page(), false}},
};

// gtest requires these names to be unique and made of letters and digits, so the name of a new
// case must be too.
INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::ValuesIn(round_trips),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace b800::formats
