/*
 * Checks the writer and reader of a format that is nothing but character and attribute pairs. As
 * the cells do not tell their width, it comes from the SAUCE record, from the caller or from a
 * default of 160 columns, and the tests cover each source. Files are built by hand or from
 * cell_bytes, with append_sauce adding a record where one is wanted. A refusal must explain
 * itself, and leaves the written bytes empty or the caller's picture as it was.
 */
#include <gtest/gtest.h>

#include "formats/binary_text.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::attr_at;
using testing::cell_bytes;
using testing::char_at;
using testing::random_page;

TEST(BinaryTextWrite, CellsThenEndOfFileThenSauce) {
    const picture pic = random_page(3, true, 100, 7);
    const write_result written = write_binary_text(pic, {"T", "A", "G", "20261224"});
    ASSERT_TRUE(written.ok);
    // Two bytes a cell make 1400, which is also the index of the end-of-file byte.
    const std::size_t cells = 100 * 7 * 2;
    ASSERT_EQ(written.bytes.size(), cells + 1 + sauce_size);
    const auto bytes = cell_bytes(pic);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), written.bytes.begin()));
    EXPECT_EQ(written.bytes[cells], end_of_file);
    const auto record = split_sauce(written.bytes).record;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->data_type, sauce_binary_text);
    EXPECT_EQ(record->file_type, 50) << "the width in pairs of columns";
    EXPECT_EQ(record->file_size, cells);
    EXPECT_EQ(record->flags, sauce_ice_colours);
    EXPECT_EQ(record->text.title, "T");
}

TEST(BinaryTextWrite, OddOrTooWideIsRefused) {
    // The record keeps half the width in one byte: 79 has no whole half, and 512 / 2 = 256 is one
    // more than a byte holds.
    for (int width : {79, 512}) {
        const write_result written = write_binary_text(make_picture(width, 2), {});
        EXPECT_FALSE(written.ok) << width;
        EXPECT_TRUE(written.bytes.empty());
        EXPECT_NE(written.message.find(std::to_string(width)), std::string::npos)
            << written.message;
    }
}

TEST(BinaryTextRead, WithoutSauce160ColumnsOrTheCallersWidth) {
    const picture pic = random_page(5, false, 160, 3);
    picture read;
    ASSERT_TRUE(read_binary_text(cell_bytes(pic), read).ok);
    EXPECT_EQ(read.width, 160);
    EXPECT_EQ(read.height, 3);
    EXPECT_EQ(read.cells, pic.cells);
    EXPECT_FALSE(read.bright_backgrounds);

    std::vector<std::uint8_t> file(cell_bytes(pic).begin(), cell_bytes(pic).end());
    // The file is now 961 bytes, an odd number, so the reader has to drop this byte before it
    // counts cells.
    file.push_back(end_of_file); // an end-of-file byte without a record
    ASSERT_TRUE(read_binary_text(file, read, {80}).ok);
    EXPECT_EQ(read.width, 80);
    EXPECT_EQ(read.height, 6);
    // The cells are the same 480 in the same order, since 160 × 3 = 80 × 6; only the rows are cut
    // differently.
    EXPECT_EQ(read.cells, pic.cells);

    // A last row the file holds in part is filled with black blanks.
    ASSERT_TRUE(read_binary_text(std::vector<std::uint8_t>(4000, 0x42), read).ok);
    // A row takes 320 bytes, so 4000 bytes are 12 rows and 160 bytes over. Those fill columns 0 to
    // 79 of row 12, and the reader adds columns 80 to 159.
    EXPECT_EQ(read.width, 160);
    EXPECT_EQ(read.height, 13);
    EXPECT_EQ(char_at(read, 79, 12), 0x42);
    EXPECT_EQ(char_at(read, 80, 12), 0x00);
    EXPECT_EQ(attr_at(read, 159, 12), 0x00);
}

// A file of cells_bytes equal bytes followed by the record as given; the record's claims need not
// fit the cells.
std::vector<std::uint8_t> with_record(std::size_t cells_bytes, const sauce_record& record) {
    std::vector<std::uint8_t> file(cells_bytes, 0x41);
    append_sauce(file, record);
    return file;
}

TEST(BinaryTextRead, SauceClaimsAreCheckedAgainstTheFile) {
    sauce_record record;
    record.data_type = sauce_binary_text;
    // The file type is half the width, so this claims 80 columns.
    record.file_type = 40;
    record.file_size = 1'000'000; // more than the file holds: the bytes there count
    picture read;
    EXPECT_TRUE(read_binary_text(with_record(page_bytes, record), read).ok);

    record.file_size = 0;
    // At 64 bytes a line, 255 lines would take 16320 bytes. Stepping back that far from the record
    // would pass the start of the file.
    record.comments = 255; // a comment block larger than the file
    EXPECT_TRUE(read_binary_text(with_record(page_bytes, record), read).ok);
}

TEST(BinaryTextRead, SauceGivesTheWidth) {
    sauce_record record;
    record.data_type = sauce_binary_text;
    record.file_type = 30; // 60 columns
    record.file_size = 60 * 2 * 30;
    std::vector<std::uint8_t> file;
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 60; ++col) {
            file.push_back(static_cast<std::uint8_t>(col < 30 ? 'L' : 'R'));
            // The row number as attribute makes rows distinguishable, so cells read at a wrong
            // width show up.
            file.push_back(static_cast<std::uint8_t>(row));
        }
    }
    append_sauce(file, record);
    picture read;
    // The caller asks for 80 columns, but the record's 60 must win.
    const read_result result = read_binary_text(file, read, {80});
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty()) << result.message;
    EXPECT_EQ(read.width, 60);
    EXPECT_EQ(read.height, 30);
    EXPECT_EQ(char_at(read, 29, 0), 'L');
    EXPECT_EQ(char_at(read, 30, 0), 'R');
    // The very last cell, number 29 × 60 + 59 = 1799 of 0 to 1799.
    EXPECT_EQ(attr_at(read, 59, 29), 29);
}

TEST(BinaryTextRead, RefusedFilesLeaveThePage) {
    sauce_record ansi;
    ansi.data_type = sauce_character;
    // Random cells and bright backgrounds switched on, so that a reader which clears or resets the
    // picture before refusing is noticed.
    const picture before = random_page(9, true);
    struct case_ {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* says;
    };
    // The first three are refused for their size alone: no bytes, an odd number of bytes, and
    // 65536 rows at the default 160 columns. The last has a size that would do, but its record
    // gives another data type.
    const case_ cases[] = {
        {"empty", {}, "no cells"},
        {"half a cell", std::vector<std::uint8_t>(4001, 0x20), "not whole cells"},
        {"more rows than a picture holds", std::vector<std::uint8_t>(160 * 2 * 65536, 0x20),
         "more than a picture holds"},
        {"ANSI art by its record", with_record(page_bytes, ansi), "not binary text"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one case cannot spoil the next.
        picture pic = before;
        const read_result result = read_binary_text(c.file, pic);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(result.message.find(c.says), std::string::npos)
            << c.what << ": " << result.message;
        EXPECT_EQ(pic.cells, before.cells) << c.what;
        EXPECT_TRUE(pic.bright_backgrounds) << c.what;
    }
}

} // namespace
} // namespace b800::formats
