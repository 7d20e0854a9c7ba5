/*
 * Writes pictures as UTF-8 text and reads such text back into code page 437 cells. The writing
 * tests compare exact output: plain text with its trailing blanks cut, then rows coloured with
 * escape sequences in several colour depths. The reading tests follow characters, line ends, tabs
 * and escape sequences to their cells, and check how the picture gets its size. Malformed input
 * must be refused without touching the cells the caller already had.
 */
#include <gtest/gtest.h>

#include "formats/utf8_text.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;

using testing::attr_at;
using testing::bytes_of;
using testing::char_at;
using testing::put_text;
using testing::text_of;

// The + 1 keeps the newline in the result. With no newline at all, npos + 1 wraps to 0 and the
// result is empty.
std::string first_line(const write_result& written) {
    const std::string text = text_of(written.bytes);
    return text.substr(0, text.find('\n') + 1);
}

TEST(Utf8TextWrite, PlainTrimsTrailingBlanks) {
    picture pic = blank_picture(0x07, false);
    put_text(pic, 0, 0, "\xDA\xC4\xBF Caf\x82 \xDB", 0x1E);
    // The length is given because the text starts with a null byte, at which a plain literal would
    // end. That byte is written as a space, so the row comes out as two spaces and an x.
    put_text(pic, 0, 2, std::string("\x00 x", 3), 0x07);
    const std::string text = text_of(write_utf8_text(pic, text_colours::plain).bytes);
    // The nested finds reach the third newline, so the first three rows are compared.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1),
              "┌─┐ Café █\n\n  x\n");
    // One newline for each of the 25 rows, blank ones included.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

TEST(Utf8TextWrite, ColoursAsTheTerminalShowsThem) {
    picture pic = blank_picture(0x07, false);
    put_text(pic, 0, 0, "ab", 0x1E); // yellow on blue
    put_text(pic, 2, 0, "c", 0x9E);  // blinking, or on bright blue
    put_text(pic, 3, 0, "d", 0x1E);
    // Four cells are set, so 76 blanks remain, followed by a reset before the newline.
    const std::string rest = std::string(76, ' ') + "\x1B[0m\n";
    // Only what differs from the cell before is sent. 1E to 9E changes bit 7 alone, so just blink
    // on is written, and blink off when it goes back. Yellow on blue is 93;44 in the terminal's
    // own colour order.
    EXPECT_EQ(first_line(write_utf8_text(pic, text_colours::sixteen)),
              "\x1B[93;44mab\x1B[5mc\x1B[25md\x1B[37;40m" + rest);
    EXPECT_EQ(first_line(write_utf8_text(pic, text_colours::direct)),
              "\x1B[38;2;255;255;85;48;2;0;0;170mab\x1B[5mc\x1B[25md"
              "\x1B[38;2;170;170;170;48;2;0;0;0m" +
                  rest);
    // The fixed 256-colour entries nearest to yellow FFFF55 and blue 0000AA.
    EXPECT_EQ(first_line(write_utf8_text(pic, text_colours::cube)).substr(0, 25),
              "\x1B[38;5;227;48;5;19mab\x1B[5m");
    pic.bright_backgrounds = true;
    // The same bit now selects bright blue, 104, and 44 brings blue back; no blink codes appear.
    EXPECT_EQ(first_line(write_utf8_text(pic, text_colours::sixteen)),
              "\x1B[93;44mab\x1B[104mc\x1B[44md\x1B[37;40m" + rest);
}

TEST(Utf8TextWrite, EveryRowSetsItsColoursAfresh) {
    picture pic = blank_picture(0x07, false);
    const std::string text = text_of(write_utf8_text(pic, text_colours::sixteen).bytes);
    // Colours are set and reset in each row even though none change, so a line makes sense by
    // itself.
    const std::string row = "\x1B[37;40m" + std::string(80, ' ') + "\x1B[0m\n";
    std::string all;
    for (int i = 0; i < 25; ++i) {
        all += row;
    }
    EXPECT_EQ(text, all);
}

TEST(Utf8TextRead, CharactersBecomeTheirCodePageBytes) {
    // Starts with another attribute and bright backgrounds, both of which the reader has to
    // replace.
    picture pic = blank_picture(0x1E, true);
    // The byte order mark takes up no cell. The tab after 'x' moves to column 8, and a carriage
    // return alone ends a row just as CR LF and LF do, so 'z' starts row 2 and 'q' row 3. The red
    // set before 'q' is not applied.
    const read_result result = read_utf8_text(bytes_of("\xEF\xBB\xBF"
                                                       "é─█☺\u20AC\r\nx\ty\rz\n\x1B[31mq"),
                                              pic);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(char_at(pic, 0, 0), 0x82);
    EXPECT_EQ(char_at(pic, 1, 0), 0xC4);
    EXPECT_EQ(char_at(pic, 2, 0), 0xDB);
    EXPECT_EQ(char_at(pic, 3, 0), 0x01);
    EXPECT_EQ(char_at(pic, 4, 0), '?') << "the euro sign is not in code page 437";
    EXPECT_EQ(char_at(pic, 5, 0), ' ');
    EXPECT_EQ(char_at(pic, 0, 1), 'x');
    EXPECT_EQ(char_at(pic, 8, 1), 'y');
    EXPECT_EQ(char_at(pic, 0, 2), 'z');
    EXPECT_EQ(char_at(pic, 0, 3), 'q') << "control sequences are passed over";
    EXPECT_EQ(attr_at(pic, 0, 0), 0x07);
    EXPECT_EQ(attr_at(pic, 79, 24), 0x07);
    EXPECT_FALSE(pic.bright_backgrounds);
}

TEST(Utf8TextRead, AsWideAsTheLongestRowAndARowALine) {
    std::string text;
    for (int row = 0; row < 30; ++row) {
        // Row 3 alone has 90 characters and so sets the width. The final newline must not add a
        // 31st row. Row 29 holds 'a' + 29 % 26, a 'd' again.
        text += std::string(row == 3 ? 90 : 10, static_cast<char>('a' + row % 26)) + "\n";
    }
    picture pic;
    read_result result = read_utf8_text(bytes_of(text), pic);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.message.empty()) << result.message;
    EXPECT_EQ(pic.width, 90);
    EXPECT_EQ(pic.height, 30);
    EXPECT_EQ(char_at(pic, 89, 3), 'd');
    EXPECT_EQ(char_at(pic, 10, 4), ' ');
    EXPECT_EQ(char_at(pic, 0, 29), 'd');

    // Short rows give 80 columns, or the width the caller asks for.
    ASSERT_TRUE(read_utf8_text(bytes_of("ab\ncd"), pic).ok);
    EXPECT_EQ(pic.width, 80);
    EXPECT_EQ(pic.height, 2);
    ASSERT_TRUE(read_utf8_text(bytes_of("ab\ncd"), pic, {120}).ok);
    EXPECT_EQ(pic.width, 120);

    // A row longer than a picture can be is cut, with a note.
    result = read_utf8_text(bytes_of(std::string(70000, 'w')), pic);
    ASSERT_TRUE(result.ok);
    // Cutting the row is no failure: the read succeeds and the message gives the original length.
    EXPECT_EQ(pic.width, largest_side);
    EXPECT_NE(result.message.find("70000 columns"), std::string::npos) << result.message;
}

TEST(Utf8TextRead, InvalidUtf8IsRefusedAndThePageKept) {
    const picture before = blank_picture(0x4F, true);
    // In order: a byte UTF-8 never uses, sequences of two and three bytes cut short, an overlong
    // slash, the surrogate D800, the value 110000h just above the Unicode range, and a
    // continuation byte with no lead.
    for (const char* bad :
         {"ok\xFF", "\xC3", "\xE2\x94", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"}) {
        // A fresh copy for each input, so that damage done by one can't show up under the next.
        picture pic = before;
        const read_result result = read_utf8_text(bytes_of(bad), pic);
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_NE(result.message.find("not UTF-8"), std::string::npos) << result.message;
        EXPECT_EQ(pic.cells, before.cells);
    }
}

} // namespace
} // namespace b800::formats
