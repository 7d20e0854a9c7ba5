/*
 * Checks what write_ansi produces: the colour sequences it picks, where it ends rows, the SAUCE
 * record it appends and what it does with characters a reader would act on. The tests start from a
 * blank picture and set a few cells with put_text. Where the text itself matters, body_of first
 * checks the end-of-file byte and cuts it off with the record, so that the comparison sees only
 * the art.
 */
#include <gtest/gtest.h>

#include "formats/ansi.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;

using testing::put_text;
using testing::text_of;

// The text of an ANSI file without its end-of-file byte and SAUCE record.
std::string body_of(const write_result& written) {
    // EXPECT, because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(written.ok);
    const std::string file = text_of(written.bytes);
    EXPECT_GE(file.size(), sauce_size + 1);
    EXPECT_EQ(file[file.size() - sauce_size - 1], '\x1A');
    return file.substr(0, file.size() - sauce_size - 1);
}

// An empty row costs only its line break, so n of them are n times CR LF.
std::string blank_rows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) {
        rows += "\r\n";
    }
    return rows;
}

TEST(AnsiWrite, FewestSequences) {
    struct case_ {
        const char* what;
        std::vector<std::uint8_t> attrs; // of cells 0, 1, … of row 1, each holding 'x'
        // The expected bytes up to the last 'x', without the row's line break or the closing
        // reset.
        std::string row;
    };
    // ANSI counts red as 1 and blue as 4, the other way round from the attribute, so 0x04 becomes
    // 31 and 0x01 becomes 34. In the last case 0x3E to 0x0F could be written as ESC[37;40m in 8
    // bytes, but ESC[0;1m does it in 6.
    const case_ cases[] = {
        {"default colours need nothing", {0x07, 0x07}, "xx"},
        {"a foreground alone", {0x04, 0x01}, "\x1B[31mx\x1B[34mx"},
        {"bright on, then only the colour changes", {0x0E, 0x0C}, "\x1B[1;33mx\x1B[31mx"},
        {"bright off needs a reset", {0x0E, 0x06}, "\x1B[1;33mx\x1B[0;33mx"},
        {"blink on a background", {0x97}, "\x1B[5;44mx"},
        {"blink off and the background kept", {0x97, 0x17}, "\x1B[5;44mx\x1B[0;44mx"},
        {"back to light grey on black by a reset", {0x4E, 0x07}, "\x1B[1;33;41mx\x1B[0mx"},
        {"a reset when it is shorter", {0x3E, 0x0F}, "\x1B[1;33;46mx\x1B[0;1mx"},
    };
    for (const auto& c : cases) {
        picture pic = blank_picture(0x07, false);
        for (std::size_t i = 0; i < c.attrs.size(); ++i) {
            put_text(pic, static_cast<int>(i), 0, "x", c.attrs[i]);
        }
        // The file ends in light grey on black, so that a terminal is left as it was.
        const std::string end = c.attrs.back() == 0x07 ? "" : "\x1B[0m";
        // Of the 25 line breaks the first ends the row of 'x' and the other 24 are the empty rows.
        EXPECT_EQ(body_of(write_ansi(pic, {})), c.row + blank_rows(25) + end) << c.what;
    }
}

TEST(AnsiWrite, FullRowsAreNotEndedAndTrailingBlanksAreLeftOut) {
    picture pic = blank_picture(0x07, false);
    put_text(pic, 0, 0, std::string(80, '#'), 0x07);
    put_text(pic, 0, 1, "ab", 0x07);
    put_text(pic, 79, 2, " ", 0x17); // a blank in another colour is a cell to keep
    // Row 0 fills its 80 columns and moves on by itself; a break there would add an empty row. Row
    // 2 is also full, because its last cell is kept and the 79 blanks before it must be written to
    // reach it. That leaves 25 - 3 = 22 rows to end.
    EXPECT_EQ(body_of(write_ansi(pic, {})), std::string(80, '#') + "ab\r\n" + std::string(79, ' ') +
                                                "\x1B[44m " + blank_rows(22) + "\x1B[0m");
}

TEST(AnsiWrite, SauceRecordNamesTheFile) {
    picture pic = blank_picture(0x07, true);
    const write_result written = write_ansi(pic, {"Title", "Me", "Us", "20261224"});
    const sauce_split split = split_sauce(written.bytes);
    ASSERT_TRUE(split.record);
    EXPECT_EQ(split.record->data_type, sauce_character);
    EXPECT_EQ(split.record->file_type, sauce_ansi);
    EXPECT_EQ(split.record->tinfo[0], 80);
    EXPECT_EQ(split.record->tinfo[1], 25);
    EXPECT_EQ(split.record->flags, sauce_ice_colours);
    EXPECT_EQ(split.record->text.title, "Title");
    EXPECT_EQ(split.record->text.author, "Me");
    EXPECT_EQ(split.record->text.group, "Us");
    EXPECT_EQ(split.record->text.date, "20261224");
    // The size counts the art alone, without the end-of-file byte and the record.
    EXPECT_EQ(split.record->file_size, written.bytes.size() - 1 - sauce_size);
    pic.bright_backgrounds = false;
    EXPECT_EQ(split_sauce(write_ansi(pic, {}).bytes).record->flags, 0);
}

TEST(AnsiWrite, BytesTheReaderActsOnAreWrittenAsBlanksWithANote) {
    picture pic = blank_picture(0x07, false);
    // The literal is split because a hex escape takes every hex digit after it: "\x1Bb" would be
    // one escape.
    put_text(pic, 0, 0,
             std::string("a\x09\x0A\x0D\x1A\x1B"
                         "b",
                         7),
             0x07);
    const write_result written = write_ansi(pic, {});
    // Each of the five control bytes becomes one blank, so 'b' stays in column 6.
    EXPECT_EQ(body_of(written).substr(0, 9), "a     b\r\n");
    EXPECT_NE(written.message.find("5 cells"), std::string::npos) << written.message;
}

} // namespace
} // namespace b800::formats
