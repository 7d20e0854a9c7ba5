// b800conv on pictures of any size: every row and column in and out, the width of files that
// do not name one, the part --crop takes, and screen images that hold exactly 80 x 25.
#include <gtest/gtest.h>

#include "conv_run.h"

namespace b800::test {
namespace {

// The rows of plain text output.
std::vector<std::string> rows_of(const std::string& text) {
    std::vector<std::string> rows;
    // A last line without a newline still counts: `end` is then npos, substr stops at the end of
    // the text and `at` is set past the loop. A closing newline adds no row, so "dd\n\n" gives
    // "dd" and an empty row, and empty text gives none.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        rows.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return rows;
}

// Binary text without SAUCE: `rows` rows of 160 cells, each row's letter in every cell.
std::string wide_binary(int rows) {
    std::string file;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < 160; ++col) {
            // Small letters fill the left 80 columns and capitals the right, so a row split,
            // shifted or cut at column 80 shows in the text. Row 0 is 'a' and 'A'; with 30 rows
            // the last is '~' and '^', still printable.
            file += static_cast<char>(col < 80 ? 'a' + row : 'A' + row);
            file += '\x07';
        }
    }
    return file;
}

TEST_F(B800conv, EveryRowAndColumnInAndOut) {
    write("wide.bin", wide_binary(3));
    run_result r = run("wide.bin wide.txt");
    // No width is given here, yet the 960 bytes must come out as 3 rows of 160 cells, with nothing
    // on standard error.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(rows_of(read("wide.txt")),
              (std::vector<std::string>{std::string(80, 'a') + std::string(80, 'A'),
                                        std::string(80, 'b') + std::string(80, 'B'),
                                        std::string(80, 'c') + std::string(80, 'C')}));

    // Through ANSI art and back: the record carries the width.
    ASSERT_EQ(run("wide.bin wide.ans").status, 0);
    ASSERT_EQ(run("wide.ans again.bin").status, 0);
    const std::string again = read("again.bin");
    // The comparison covers the 960 bytes of cells; whatever follows them in the file is not
    // looked at.
    EXPECT_EQ(again.substr(0, 160 * 2 * 3), wide_binary(3));
}

TEST_F(B800conv, WidthForFilesWithoutSauce) {
    write("wide.bin", wide_binary(2));
    // At 80 columns each row of 160 cells becomes two, its small letters and then its capitals.
    run_result r = run("--width 80 wide.bin narrow.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(rows_of(read("narrow.txt")),
              (std::vector<std::string>{std::string(80, 'a'), std::string(80, 'A'),
                                        std::string(80, 'b'), std::string(80, 'B')}));

    write("long.ans", std::string(100, '='));
    ASSERT_EQ(run("long.ans wrapped.txt").status, 0);
    EXPECT_EQ(rows_of(read("wrapped.txt")),
              (std::vector<std::string>{std::string(80, '='), std::string(20, '=')}));
    ASSERT_EQ(run("-w 100 long.ans one.txt").status, 0);
    EXPECT_EQ(rows_of(read("one.txt")), (std::vector<std::string>{std::string(100, '=')}));

    // Just below and just above the range, a number with a letter after it, and nothing. The
    // quotes keep the empty value an argument of its own, so that `long.ans` is not taken for the
    // width.
    for (const char* bad : {"0", "65536", "8x", ""}) {
        r = run(std::string("--width '") + bad + "' long.ans x.txt");
        EXPECT_EQ(r.status, 2) << bad;
        // rfind from position 0 finds a match at the very start or none, so this tests how the
        // message begins and leaves its ending free.
        EXPECT_EQ(r.err.rfind("b800conv: --width is a number of columns from 1 to 65535", 0), 0u)
            << r.err;
    }
}

TEST_F(B800conv, CropTakesPart) {
    write("wide.bin", wide_binary(4));
    struct case_ {
        // Width x height, then the column and row of the top left cell, counted from 0; without
        // them the part starts at 0, 0.
        const char* crop;
        std::vector<std::string> rows;
    };
    // 4x2+78+1 takes columns 78 to 81 of rows 1 and 2, two cells either side of the change of
    // case. The second size uses the UTF-8 multiplication sign, its literal split because the
    // escape \x97 would otherwise take in the digit 1. In the last, row 4 is below the picture and
    // comes out as an empty line.
    const case_ cases[] = {
        {"4x2+78+1", {"bbBB", "ccCC"}},
        {"3\xC3\x97"
         "1+159+3",
         {"D"}}, // a cell past the picture's edge is a blank, and plain text leaves it out
        {"2x1", {"aa"}},
        {"2X2+0+3", {"dd", ""}},
    };
    for (const auto& c : cases) {
        const run_result r = run(std::string("--crop '") + c.crop + "' wide.bin part.txt");
        ASSERT_EQ(r.status, 0) << c.crop << ": " << r.err;
        EXPECT_EQ(rows_of(read("part.txt")), c.rows) << c.crop;
    }
    for (const char* bad : {"80x25+1", "80x", "x25", "80x25-1-1", "0x25", "70000x1", "80x25+a+b"}) {
        const run_result r = run(std::string("--crop '") + bad + "' wide.bin part.txt");
        // Status 2 is for options that cannot be read; a picture that does not fit the output
        // format gives 1, as in the next test.
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.err.rfind("b800conv: --crop", 0), 0u) << bad << ": " << r.err;
    }
}

TEST_F(B800conv, AScreenImageOfAnotherSizeIsRefusedNamingCrop) {
    write("wide.bin", wide_binary(30));
    run_result r = run("wide.bin wide.scn");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "b800conv: wide.scn: the picture is 160 x 30 and a screen image holds 80 x "
                     "25: take part of it with --crop 80x25+X+Y\n");
    EXPECT_FALSE(fs::exists(path("wide.scn")));

    // The part ends exactly at the picture's edges: 80 + 80 = 160 columns and 5 + 25 = 30 rows.
    r = run("--crop 80x25+80+5 wide.bin part.scn");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string page = read("part.scn");
    // 80 x 25 cells of two bytes, with nothing after them.
    ASSERT_EQ(page.size(), 4000u);
    // The top left cell is in row 5 of the file, right half: 'A' + 5 is 'F'.
    EXPECT_EQ(page.substr(0, 2), "F\x07");
    EXPECT_EQ(page.substr(3998, 2), std::string("^\x07"))
        << "row 30 of the file, its letter 'A' + 29";
}

TEST_F(B800conv, ToXBinAndBackAndFromThePackedFormats) {
    write("wide.bin", wide_binary(5));
    ASSERT_EQ(run("wide.bin wide.xb").status, 0);
    const std::string xb = read("wide.xb");
    // The length 9 is needed because the literal holds zero bytes and would otherwise end at the
    // first. Sizes are low byte first: A0 00 is 160, 05 00 is 5.
    EXPECT_EQ(xb.substr(0, 9), std::string("XBIN\x1A\xA0\x00\x05\x00", 9)) << "160 x 5";
    run_result r = run("wide.xb back.bin");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("back.bin").substr(0, 160 * 2 * 5), wide_binary(5));
    // Standard input is known by XBin's first bytes.
    r = run("- again.bin", xb);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("again.bin").substr(0, 160 * 2 * 5), wide_binary(5));

    write("art.pcb", "@X1Fsea@X07\r\nsand");
    r = run("art.pcb art.xb");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(run("art.xb art.txt").status, 0);
    // The @X codes set colours and take up no cells, so none of their characters may reach the
    // text.
    EXPECT_EQ(rows_of(read("art.txt")), (std::vector<std::string>{"sea", "sand"}));
    r = run("page.scn out.pcb");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "b800conv: out.pcb: PCBoard can be read, not written\n");
}

} // namespace
} // namespace b800::test
