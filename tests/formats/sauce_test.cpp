/*
 * A SAUCE record is a fixed block of 128 bytes at the very end of a file. The tests compare
 * encode_sauce with a record spelled out by hand, then check that append_sauce and split_sauce
 * undo each other. The rest concerns files whose comment count or mark does not fit, where
 * split_sauce must remove no more than it can confirm.
 */
#include "formats/sauce.h"

#include <gtest/gtest.h>

#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::bytes_of;

sauce_record ansi_record() {
    sauce_record record;
    record.text = {"Harbour at dusk", "ann", "b800 crew", "20261224"};
    // Four different bytes, so a wrong byte order cannot go unnoticed.
    record.file_size = 0x01020304;
    record.data_type = sauce_character;
    record.file_type = sauce_ansi;
    record.tinfo = {80, 25, 0, 0};
    record.flags = sauce_ice_colours;
    record.font = sauce_vga_font;
    return record;
}

TEST(Sauce, RecordByteForByte) {
    const auto bytes = encode_sauce(ansi_record());
    std::string expected = "SAUCE00";
    // Text fields are padded with spaces to their full width: the title has 15 characters in a
    // field of 35.
    expected += "Harbour at dusk" + std::string(35 - 15, ' ');
    expected += "ann" + std::string(17, ' ');
    expected += "b800 crew" + std::string(11, ' ');
    expected += "20261224";
    // The lengths are given because several of these literals contain zero bytes, at which a
    // string built from the pointer alone would end.
    expected += std::string("\x04\x03\x02\x01", 4); // file size, little-endian
    expected += std::string("\x01\x01", 2);         // character, ANSi
    expected += std::string("\x50\x00\x19\x00", 4); // 80 columns, 25 rows
    expected += std::string(4, '\0');               // TInfo3, TInfo4
    expected += std::string("\x00\x01", 2);         // no comments, iCE colours
    // Unlike the text fields, the font name is padded with zero bytes, here 7 + 15 = 22.
    expected += "IBM VGA" + std::string(15, '\0');
    ASSERT_EQ(expected.size(), sauce_size);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(Sauce, LongTextsAreCutToTheirFields) {
    sauce_record record;
    record.text.title = std::string(50, 'T');
    record.text.author = std::string(30, 'A');
    const auto bytes = encode_sauce(record);
    EXPECT_EQ(std::string(bytes.begin() + 7, bytes.begin() + 42), std::string(35, 'T'));
    EXPECT_EQ(std::string(bytes.begin() + 42, bytes.begin() + 62), std::string(20, 'A'));
    // The author field ends at offset 62. A space there shows that the 30 letters did not spill
    // into the empty group field.
    EXPECT_EQ(bytes[62], ' ');
}

TEST(Sauce, WrittenRecordReadsBack) {
    std::vector<std::uint8_t> file = {'h', 'i'};
    append_sauce(file, ansi_record());
    ASSERT_EQ(file.size(), 2 + 1 + sauce_size);
    EXPECT_EQ(file[2], end_of_file);
    const sauce_split split = split_sauce(file);
    ASSERT_TRUE(split.record);
    // split_sauce takes off the record but leaves the end-of-file byte in the content, so a reader
    // has to deal with that byte itself.
    EXPECT_EQ(std::string(split.content.begin(), split.content.end()), "hi\x1A");
    EXPECT_EQ(split.record->text.title, "Harbour at dusk");
    EXPECT_EQ(split.record->text.author, "ann");
    EXPECT_EQ(split.record->text.group, "b800 crew");
    EXPECT_EQ(split.record->text.date, "20261224");
    EXPECT_EQ(split.record->file_size, 0x01020304u);
    EXPECT_EQ(split.record->tinfo[0], 80);
    EXPECT_EQ(split.record->tinfo[1], 25);
    EXPECT_EQ(split.record->flags, sauce_ice_colours);
    EXPECT_EQ(split.record->font, "IBM VGA");
}

TEST(Sauce, CommentBlockIsTakenOffOnlyWhenTheFileHoldsIt) {
    sauce_record record;
    record.comments = 2;
    const auto bytes = encode_sauce(record);
    // A comment block is the 5-byte mark and 64 bytes for each line, so two lines make 133 bytes
    // between the content and the record.
    std::string file = "art" + std::string("COMNT") + std::string(128, 'c');
    file.append(bytes.begin(), bytes.end());
    const sauce_split whole = split_sauce(bytes_of(file));
    ASSERT_TRUE(whole.record);
    EXPECT_EQ(std::string(whole.content.begin(), whole.content.end()), "art");

    // A count claiming more lines than the file holds, or a block without its mark, leaves
    // everything before the record as content.
    record.comments = 200;
    const auto claiming = encode_sauce(record);
    std::string short_file = "art" + std::string("COMNT") + std::string(64, 'c');
    short_file.append(claiming.begin(), claiming.end());
    const sauce_split cut = split_sauce(bytes_of(short_file));
    ASSERT_TRUE(cut.record);
    // 200 lines would need 12805 bytes. Since they are not there, nothing is removed apart from
    // the record, and even the COMNT mark stays in the content.
    EXPECT_EQ(cut.content.size(), short_file.size() - sauce_size);

    record.comments = 1;
    const auto unmarked = encode_sauce(record);
    // 69 bytes are exactly the size of a one-line block, so the missing mark is the only thing
    // that can keep them in the content.
    std::string no_mark = "art" + std::string(69, 'c');
    no_mark.append(unmarked.begin(), unmarked.end());
    EXPECT_EQ(split_sauce(bytes_of(no_mark)).content.size(), no_mark.size() - sauce_size);
}

TEST(Sauce, NoRecordInShortOrUnmarkedFiles) {
    // Begins with the right mark but is shorter than a record.
    EXPECT_FALSE(split_sauce(bytes_of("SAUCE00")).record);
    // Long enough to hold a record, so here the missing mark decides.
    const std::string plain(300, 'x');
    const sauce_split split = split_sauce(bytes_of(plain));
    EXPECT_FALSE(split.record);
    EXPECT_EQ(split.content.size(), plain.size());
}

} // namespace
} // namespace b800::formats
