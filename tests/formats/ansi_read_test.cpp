/*
 * Feeds short ANSI art byte strings to `read_ansi` and checks the picture that comes back: its
 * characters, attributes, size and SAUCE details. A table of named cases drives one parameterised
 * test, which draws the listed cells on a blank page and compares the whole page with the result.
 * The other tests append a SAUCE record through `with_sauce` or vary width and height. Between
 * them they pin down how the picture's size is chosen and what a refused file leaves in the
 * caller's picture.
 */
#include <gtest/gtest.h>

#include "formats/ansi.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::blank_picture;

using testing::attr_at;
using testing::bytes_of;
using testing::char_at;

// One expected cell. Column and row count from 0 here, while the escape sequences count from 1 and
// name the row first: `ESC[3;5H` followed by A is expected at col 4, row 2.
struct placed {
    int col;
    int row;
    std::uint8_t ch;
    std::uint8_t attr;
};

// `file` is a std::string, so a case built from a bare literal ends at its first NUL. A case
// holding a zero byte must give its length, as ControlGlyphsAreCharacters does.
struct ansi_case {
    const char* name;
    std::string file;
    std::vector<placed> cells;
};

// Each file is read into a picture 80 columns wide of blanks in 07h; the listed cells must hold
// exactly what is given, and every other cell must still be a blank in 07h (rows past the
// picture's height count as such blanks).
void PrintTo(const ansi_case& c, std::ostream* os) {
    *os << c.name;
}

class AnsiRead : public ::testing::TestWithParam<ansi_case> {};

TEST_P(AnsiRead, GivesExactCells) {
    const ansi_case& c = GetParam();
    picture pic;
    const read_result result = read_ansi(bytes_of(c.file), pic);
    ASSERT_TRUE(result.ok) << result.message;
    picture expected = blank_picture(0x07, false);
    for (const placed& p : c.cells) {
        // A later entry for the same cell replaces an earlier one.
        expected.at(p.col, p.row) = {p.ch, p.attr};
    }
    // These two must be ASSERTs: the loop below reads 80 columns of every row the picture has, and
    // a picture higher than 25 rows would have rows the loop never compares.
    ASSERT_EQ(pic.width, page_columns);
    ASSERT_LE(pic.height, page_rows);
    for (int row = 0; row < page_rows; ++row) {
        for (int col = 0; col < page_columns; ++col) {
            const pc::cell got = row < pic.height ? pic.at(col, row) : blank_cell;
            EXPECT_EQ(got.ch, char_at(expected, col, row)) << col << "," << row;
            EXPECT_EQ(got.attr, attr_at(expected, col, row)) << col << "," << row;
        }
    }
}

// An attribute holds the foreground in bits 0-2, bold in bit 3, the background in bits 4-6 and
// blink in bit 7. ANSI and the PC swap red with blue and yellow with cyan, so 44 (blue) gives
// background 1. In the rendition case x is 17h; bold and 41 make y 4Fh; blink and 46 make z BFh.
// Extended colours must be skipped with their parameters: in `38;5;200;48;2;1;5;5;1` no 5 may turn
// on blinking, and only the last 1 counts, giving 0Fh.
const ansi_case ansi_cases[] = {
    {"PlainText", "AB", {{0, 0, 'A', 0x07}, {1, 0, 'B', 0x07}}},
    {"ForegroundsInPcOrder",
     "\x1B[31mR\x1B[32mG\x1B[34mB\x1B[33mY\x1B[36mC\x1B[35mM\x1B[30mK\x1B[37mW",
     {{0, 0, 'R', 0x04},
      {1, 0, 'G', 0x02},
      {2, 0, 'B', 0x01},
      {3, 0, 'Y', 0x06},
      {4, 0, 'C', 0x03},
      {5, 0, 'M', 0x05},
      {6, 0, 'K', 0x00},
      {7, 0, 'W', 0x07}}},
    {"BackgroundsBoldBlinkAndReset",
     "\x1B[44mx\x1B[1;41my\x1B[5;46mz\x1B[0mw\x1B[1;33;40mq\x1B[mr",
     {{0, 0, 'x', 0x17},
      {1, 0, 'y', 0x4F},
      {2, 0, 'z', 0xBF},
      {3, 0, 'w', 0x07},
      {4, 0, 'q', 0x0E},
      {5, 0, 'r', 0x07}}},
    {"UnknownRenditionsArePassedOver", "\x1B[4;7;38;5;200;48;2;1;5;5;1mA", {{0, 0, 'A', 0x0F}}},
    {"CrAndLf",
     "ab\r\ncd\ref\ngh",
     {{0, 0, 'a', 7},
      {1, 0, 'b', 7},
      {0, 1, 'e', 7},
      {1, 1, 'f', 7},
      {0, 2, 'g', 7},
      {1, 2, 'h', 7}}},
    {"WrapAfterColumn80", std::string(80, '=') + "N",
     [] {
         std::vector<placed> cells;
         for (int col = 0; col < 80; ++col) {
             cells.push_back({col, 0, '=', 0x07});
         }
         // The 81st character goes to the start of the next row.
         cells.push_back({0, 1, 'N', 0x07});
         return cells;
     }()},
    {"Tabs", "a\tb\t\tc", {{0, 0, 'a', 7}, {8, 0, 'b', 7}, {24, 0, 'c', 7}}},
    {"CursorPosition",
     "\x1B[3;5HA\x1B[10;70fB\x1B[HC\x1B[;2HD",
     {{4, 2, 'A', 7}, {69, 9, 'B', 7}, {0, 0, 'C', 7}, {1, 0, 'D', 7}}},
    {"UpDownForwardBack",
     "\x1B[5;10HX\x1B[2AU\x1B[3BD\x1B[4CF\x1B[10DB\x1B[AV",
     {{9, 4, 'X', 7},
      {10, 2, 'U', 7},
      {11, 5, 'D', 7},
      {16, 5, 'F', 7},
      {7, 5, 'B', 7},
      {8, 4, 'V', 7}}},
    {"MovementsStopAtTheEdges", "\x1B[99AT\x1B[99DL\x1B[200CR", {{0, 0, 'L', 7}, {79, 0, 'R', 7}}},
    {"ZeroCountsOne", "\x1B[3;3H\x1B[0AU\x1B[0CF", {{2, 1, 'U', 7}, {4, 1, 'F', 7}}},
    {"SaveAndRestore",
     "\x1B[2;3H\x1B[sab\x1B[10;10Hc\x1B[uX",
     {{2, 1, 'X', 7}, {3, 1, 'b', 7}, {9, 9, 'c', 7}}},
    {"EraseLineInTheCurrentColour", "abcdef\x1B[1;3H\x1B[44m\x1B[K\r\nxyz\x1B[1D\x1B[1K",
     [] {
         // The cursor is put on column index 2, so a and b survive and `ESC[K` blanks from there
         // to column 79 in the current colour, 17h.
         std::vector<placed> cells = {{0, 0, 'a', 7}, {1, 0, 'b', 7}};
         for (int col = 2; col < 80; ++col) {
             cells.push_back({col, 0, ' ', 0x17});
         }
         // After xyz the cursor is at column 3; one step back puts it on z. `ESC[1K` erases up to
         // and including the cursor, so all three letters go.
         cells.push_back({0, 1, ' ', 0x17});
         cells.push_back({1, 1, ' ', 0x17});
         cells.push_back({2, 1, ' ', 0x17});
         return cells;
     }()},
    {"EraseDisplayHomesTheCursor", "junk\r\nmore\x1B[2J\x1B[31mA",
     [] {
         std::vector<placed> cells;
         for (int row = 0; row < 25; ++row) {
             for (int col = 0; col < 80; ++col) {
                 cells.push_back({col, row, ' ', 0x07});
             }
         }
         // Index 0 is column 0 of row 0, the first cell pushed: A lands there only if the erase
         // moved the cursor home from row 1.
         cells[0] = {0, 0, 'A', 0x04};
         return cells;
     }()},
    {"EraseToTheEndOfThePage", "\x1B[25;79Hyz\x1B[24;80H\x1B[42m\x1B[J",
     [] {
         // Erasing starts at the cursor's own cell, the last one of row 23, and takes all of row
         // 24, including the y and z written there before.
         std::vector<placed> cells = {{79, 23, ' ', 0x27}};
         for (int col = 0; col < 80; ++col) {
             cells.push_back({col, 24, ' ', 0x27});
         }
         return cells;
     }()},
    {"EndOfFileByteEnds",
     "ab\x1A"
     "cd",
     {{0, 0, 'a', 7}, {1, 0, 'b', 7}}},
    {"ControlGlyphsAreCharacters",
     std::string("\x01\x00\x7F\xDB", 4),
     {{0, 0, 0x01, 7}, {1, 0, 0x00, 7}, {2, 0, 0x7F, 7}, {3, 0, 0xDB, 7}}},
    {"PrivateAndOtherSequencesArePassedOver",
     "\x1B[?7hA\x1B[=5hB\x1B[2cC\x1B(BD",
     {{0, 0, 'A', 7},
      {1, 0, 'B', 7},
      {2, 0, 'C', 7},
      {3, 0, '(', 7},
      {4, 0, 'B', 7},
      {5, 0, 'D', 7}}},
    {"CutSequenceIsDropped", "A\x1B[3", {{0, 0, 'A', 7}}},
    {"HugeParametersSaturate",
     "\x1B[99999999999999999999;99999999999999999999H\x1B[1;1HB",
     {{0, 0, 'B', 7}}},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Sequences, AnsiRead, ::testing::ValuesIn(ansi_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Returns the body with the record appended. The string is built from a pair of iterators, so zero
// bytes in the record are kept.
std::string with_sauce(std::string body, const sauce_record& record) {
    std::vector<std::uint8_t> file(body.begin(), body.end());
    append_sauce(file, record);
    return {file.begin(), file.end()};
}

TEST(AnsiReadSauce, RecordIsNeverShownAndGivesIceAndWidth) {
    sauce_record record;
    record.data_type = sauce_character;
    record.file_type = sauce_ansi;
    record.tinfo = {40, 25, 0, 0};
    record.flags = sauce_ice_colours;
    record.text = {"Dusk", "ann", "crew", "19960101"};
    picture pic;
    // 41 characters at a width of 40 leave exactly one for the second row; the height of 25 comes
    // from the record, not from the text.
    const read_result result = read_ansi(bytes_of(with_sauce(std::string(41, 'w'), record)), pic);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(pic.bright_backgrounds);
    EXPECT_EQ(pic.sauce.title, "Dusk");
    EXPECT_EQ(pic.sauce.author, "ann");
    EXPECT_EQ(pic.sauce.group, "crew");
    EXPECT_EQ(pic.sauce.date, "19960101");
    EXPECT_EQ(char_at(pic, 39, 0), 'w');
    EXPECT_EQ(pic.width, 40) << "a 40-column picture wraps after column 40";
    EXPECT_EQ(pic.height, 25);
    EXPECT_EQ(char_at(pic, 0, 1), 'w');
    for (int col = 0; col < pic.width; ++col) {
        EXPECT_NE(char_at(pic, col, 2), 'S');
    }

    // The same picture is read into again, so the flag set by the first read has to be cleared,
    // not merely left alone.
    record.flags = 0;
    record.tinfo = {0, 0, 0, 0};
    ASSERT_TRUE(read_ansi(bytes_of(with_sauce("x", record)), pic).ok);
    EXPECT_FALSE(pic.bright_backgrounds);
}

TEST(AnsiReadSauce, OtherKindsOfFileAreRefusedAndThePageKept) {
    sauce_record record;
    record.data_type = sauce_binary_text;
    record.file_type = 40;
    // Starts from values a fresh read would not give, 1Eh and bright backgrounds, so that a
    // partial overwrite shows up.
    picture pic = blank_picture(0x1E, true);
    const picture before = pic;
    const read_result result = read_ansi(bytes_of(with_sauce("x", record)), pic);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("not ANSI art"), std::string::npos) << result.message;
    EXPECT_EQ(pic.cells, before.cells);
    EXPECT_TRUE(pic.bright_backgrounds);
}

// The height follows what is drawn, not where the cursor ends. In `ab` with three line feeds the
// cursor stops on the fourth row, but only three rows count.
TEST(AnsiReadSize, GrowsDownwardToTheLastRowTheFileDraws) {
    struct case_ {
        const char* what;
        std::string file;
        int height;
    };
    const case_ cases[] = {
        {"one row", "ab", 1},
        {"an ending line feed adds no row", "ab\r\n", 1},
        {"blank rows ended by line feeds count", "ab\r\n\r\n\r\n", 3},
        {"a full row wraps without a row after it", std::string(80, 'x'), 1},
        {"a cursor moved below the last row adds none", "a\x1B[40B", 1},
        {"a character far down", "\x1B[600;1Hz", 600},
        {"a huge row saturates at the last one", "\x1B[99999999999999999999;1Hz", 65535},
        {"erasing a line in a colour draws it", "\x1B[30;1H\x1B[44m\x1B[K", 30},
        {"nothing at all is one blank row", "", 1},
    };
    for (const auto& c : cases) {
        picture pic;
        const read_result result = read_ansi(bytes_of(c.file), pic);
        ASSERT_TRUE(result.ok) << c.what;
        EXPECT_TRUE(result.message.empty()) << c.what << ": " << result.message;
        EXPECT_EQ(pic.width, 80) << c.what;
        EXPECT_EQ(pic.height, c.height) << c.what;
        EXPECT_EQ(pic.cells.size(), 80u * static_cast<std::size_t>(c.height)) << c.what;
    }
    picture pic;
    ASSERT_TRUE(read_ansi(bytes_of("\x1B[600;80Hz"), pic).ok);
    EXPECT_EQ(char_at(pic, 79, 599), 'z');
    // Row 300 was skipped by the jump to row 600; rows added on the way must be blanks in 07h.
    EXPECT_EQ(attr_at(pic, 0, 300), 0x07);
}

TEST(AnsiReadSize, WidthFromSauceElseFromTheCallerElse80) {
    sauce_record record;
    record.data_type = sauce_character;
    record.file_type = sauce_ansi;
    record.tinfo = {132, 30, 0, 0};
    const std::string body = std::string(100, 'x') + "\r\ny";
    picture pic;
    // The record's width wins over the caller's, and its height is the least height.
    ASSERT_TRUE(read_ansi(bytes_of(with_sauce(body, record)), pic, {40}).ok);
    EXPECT_EQ(pic.width, 132);
    EXPECT_EQ(pic.height, 30);
    EXPECT_EQ(char_at(pic, 99, 0), 'x');
    EXPECT_EQ(char_at(pic, 0, 1), 'y') << "the 132-column picture does not wrap at 100";

    ASSERT_TRUE(read_ansi(bytes_of(body), pic, {40}).ok);
    // 100 characters fill rows of 40, 40 and 20, so the last x is at column 19 of row 2 and y
    // starts row 3. At 80 columns they take two rows, which makes the height 3.
    EXPECT_EQ(pic.width, 40);
    EXPECT_EQ(pic.height, 4);
    EXPECT_EQ(char_at(pic, 19, 2), 'x');
    EXPECT_EQ(char_at(pic, 0, 3), 'y');

    ASSERT_TRUE(read_ansi(bytes_of(body), pic).ok);
    EXPECT_EQ(pic.width, 80);
    EXPECT_EQ(pic.height, 3);
}

// A size beyond the limit is cut and reported in the message while the read still succeeds;
// excessive erasing makes it fail.
TEST(AnsiReadSize, LyingFilesCannotMakeAHugePicture) {
    sauce_record record;
    record.data_type = sauce_character;
    record.file_type = sauce_ansi;
    record.tinfo = {65535, 65535, 0, 0};
    picture pic;
    read_result result = read_ansi(bytes_of(with_sauce("\x1B[1000;1Hz", record)), pic);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(pic.width, 65535);
    EXPECT_LE(pic.cells.size(), largest_cells);
    EXPECT_EQ(pic.cells.size(), static_cast<std::size_t>(pic.width) * pic.height);
    EXPECT_NE(result.message.find("1000 rows high"), std::string::npos) << result.message;

    // Clearing a tall picture again and again is refused rather than worked through.
    std::string clears = "\x1B[65535;1Hz";
    // Each clear covers 65535 rows of 80 cells, about 5.2 million, so 200 of them would write over
    // a thousand million cells.
    for (int i = 0; i < 200; ++i) {
        clears += "\x1B[2J";
    }
    picture kept = blank_picture(0x1E, true);
    result = read_ansi(bytes_of(clears), kept);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("erases"), std::string::npos) << result.message;
    EXPECT_EQ(kept.height, 25);
}

} // namespace
} // namespace b800::formats
