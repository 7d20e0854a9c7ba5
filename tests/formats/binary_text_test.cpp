/*
 * Binary text is the page's raw cells, a character byte and an attribute byte each, optionally
 * followed by an end-of-file byte and a SAUCE record. The tests write a page and inspect that
 * layout, then feed read_binary_text files with true, false and absent records. The width comes
 * from the record when there is one and is otherwise 80 columns, and the height follows from the
 * number of bytes. A refused file must leave the caller's picture as it was.
 */
#include <gtest/gtest.h>

#include "formats/binary_text.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::attr_at;
using testing::char_at;
using testing::random_page;

TEST(BinaryTextWrite, CellsThenEndOfFileThenSauce) {
    const picture pic = random_page(3, true);
    const write_result written = write_binary_text(pic, {"T", "A", "G", "20261224"});
    ASSERT_TRUE(written.ok);
    ASSERT_EQ(written.bytes.size(), page_bytes + 1 + sauce_size);
    // The cells are stored unchanged, so their attributes need no translation and the bright
    // background setting travels only in the record's flags.
    EXPECT_TRUE(std::equal(pic.cells.begin(), pic.cells.end(), written.bytes.begin()));
    EXPECT_EQ(written.bytes[page_bytes], end_of_file);
    const auto record = split_sauce(written.bytes).record;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->data_type, sauce_binary_text);
    EXPECT_EQ(record->file_type, 40) << "the width in pairs of columns";
    EXPECT_EQ(record->file_size, page_bytes);
    EXPECT_EQ(record->flags, sauce_ice_colours);
    EXPECT_EQ(record->text.title, "T");
}

TEST(BinaryTextRead, WithAndWithoutSauce) {
    const picture pic = random_page(5, false);
    picture read;
    ASSERT_TRUE(read_binary_text(pic.cells, read).ok);
    EXPECT_EQ(read.cells, pic.cells);
    EXPECT_FALSE(read.bright_backgrounds);

    std::vector<std::uint8_t> file(pic.cells.begin(), pic.cells.end());
    // The file is now 4001 bytes long. It is accepted because the last byte is taken off before
    // the rows are counted; 4001 bytes of 0x20 are refused further down.
    file.push_back(end_of_file); // an end-of-file byte without a record
    ASSERT_TRUE(read_binary_text(file, read).ok);
    EXPECT_EQ(read.cells, pic.cells);
}

// Every character and attribute is 0x41. append_sauce puts the end-of-file byte in front of the
// record, so the cells end at cells_bytes.
std::vector<std::uint8_t> with_record(std::size_t cells_bytes, const sauce_record& record) {
    std::vector<std::uint8_t> file(cells_bytes, 0x41);
    append_sauce(file, record);
    return file;
}

TEST(BinaryTextRead, SauceClaimsAreCheckedAgainstTheFile) {
    sauce_record record;
    record.data_type = sauce_binary_text;
    record.file_type = 40;
    record.file_size = 1'000'000; // more than the file holds: the bytes there count
    picture read;
    EXPECT_TRUE(read_binary_text(with_record(page_bytes, record), read).ok);

    record.file_size = 0;
    // At 64 bytes a line plus a 5-byte mark, 255 lines would need 16325 bytes, while the cells
    // take only 4000. The claim must not cost the file its cells.
    record.comments = 255; // a comment block larger than the file
    EXPECT_TRUE(read_binary_text(with_record(page_bytes, record), read).ok);
}

TEST(BinaryTextRead, OtherWidthsAndHeights) {
    sauce_record record;
    record.data_type = sauce_binary_text;
    record.file_type = 80; // 160 columns
    record.file_size = 160 * 2 * 30;
    std::vector<std::uint8_t> file;
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 160; ++col) {
            // The letter tells the left half from the right and the attribute holds the row
            // number. A reader that took the rows as 80 columns wide would put the R half of file
            // row 0 on page row 1, where an L is expected below.
            file.push_back(static_cast<std::uint8_t>(col < 80 ? 'L' : 'R'));
            file.push_back(static_cast<std::uint8_t>(row));
        }
    }
    append_sauce(file, record);
    picture read;
    const read_result result = read_binary_text(file, read);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(char_at(read, 79, 0), 'L');
    EXPECT_EQ(char_at(read, 0, 1), 'L');
    // Rows 0 to 24 are kept and the last five are dropped, so the bottom row still carries its own
    // number.
    EXPECT_EQ(attr_at(read, 0, 24), 24);
    EXPECT_NE(result.message.find("160 columns"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("30 rows"), std::string::npos) << result.message;

    // Two rows: the rest of the page is black blanks, as a short screen image.
    const std::vector<std::uint8_t> two_rows(320, 0x42);
    // 320 bytes are two rows of 80 cells at two bytes a cell.
    ASSERT_TRUE(read_binary_text(two_rows, read).ok);
    EXPECT_EQ(char_at(read, 79, 1), 0x42);
    EXPECT_EQ(char_at(read, 0, 2), 0x00);
    EXPECT_EQ(attr_at(read, 0, 2), 0x00);
}

TEST(BinaryTextRead, RefusedFilesLeaveThePage) {
    sauce_record ansi;
    ansi.data_type = sauce_character;
    // Random cells and a set flag make a partial read or a cleared flag visible.
    const picture before = random_page(9, true);
    struct case_ {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* says;
    };
    // The last file holds exactly one page of cells, so only the data type in its record can be
    // the reason for refusing it.
    const case_ cases[] = {
        {"empty", {}, "no cells"},
        {"half a cell", std::vector<std::uint8_t>(4001, 0x20), "not whole rows"},
        {"ANSI art by its record", with_record(page_bytes, ansi), "not binary text"},
    };
    for (const auto& c : cases) {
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
