// A picture keeps the SAUCE record it was read with: written again, only what its content
// decides changes.
#include <gtest/gtest.h>

#include "formats/ansi.h"
#include "formats/binary_text.h"
#include "sample_pages.h"

namespace b800::formats {
namespace {

using testing::bytes_of;
using testing::cell_bytes;
using testing::random_page;

// A record as an art pack's file carries it: comments, letter spacing and aspect ratio flags,
// an Amiga font, a date long past.
sauce_record art_record(std::uint8_t data_type, std::uint8_t file_type) {
    sauce_record record;
    record.text = {"Harbour at dusk", "ann", "gulls", "19970315"};
    record.data_type = data_type;
    record.file_type = file_type;
    // Must match the number of strings in the list below, which is appended along with this
    // record.
    record.comments = 2;
    record.flags = 0x12; // 9-pixel letter spacing, aspect ratio bit
    record.font = "Amiga MicroKnight+";
    return record;
}

// Both are exactly 64 characters, the length of a SAUCE comment line: 18 + 46 for the first. They
// can therefore be compared with what is read back, padding included.
const std::vector<std::string> comments = {
    std::string("Greets to the crew") + std::string(46, ' '),
    std::string(64, '-'),
};

TEST(SauceKept, BinaryTextWrittenBackByteForByte) {
    const picture pic = random_page(21, false, 80, 7);
    // Both calls give a span over the same cells, so the two iterators form one valid range.
    std::vector<std::uint8_t> file(cell_bytes(pic).begin(), cell_bytes(pic).end());
    // The file type of binary text is half the width, so 40 stands for 80 columns.
    sauce_record record = art_record(sauce_binary_text, 40);
    record.file_size = static_cast<std::uint32_t>(file.size());
    record.tinfo = {80, 0, 0, 0};
    append_sauce(file, record, comments);

    picture read;
    ASSERT_TRUE(read_binary_text(file, read).ok);
    ASSERT_EQ(read.sauce_comments, comments);
    EXPECT_EQ(read.sauce.date, "19970315");
    // At 80 columns binary text needs its record, so as_needed writes one. The bytes can match
    // only if the date, flags, font and comments all come from the record that was read, not from
    // defaults.
    const write_result written = write_binary_text(read, read.sauce, sauce_use::as_needed);
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(written.bytes, file);
}

TEST(SauceKept, OnlyWhatTheContentDecidesChanges) {
    sauce_record record = art_record(sauce_character, sauce_ansi);
    record.tinfo = {80, 2, 0, 0};
    std::vector<std::uint8_t> file = {'h', 'i'};
    record.file_size = 2;
    append_sauce(file, record, comments);
    picture pic;
    ASSERT_TRUE(read_ansi(file, pic).ok);

    // Wider, iCE colours, another title: the record's other fields stay.
    picture wide = cropped(pic, 0, 0, 100, 3);
    wide.bright_backgrounds = true;
    // The text passed to the writer holds the title, author, group and date. The font, flags and
    // comments have to come from the picture itself, through cropped.
    sauce_text text = pic.sauce;
    text.title = "";
    const write_result written = write_ansi(wide, text, sauce_use::as_needed);
    const sauce_split split = split_sauce(written.bytes);
    ASSERT_TRUE(split.record);
    EXPECT_EQ(split.record->text.title, "");
    EXPECT_EQ(split.record->text.author, "ann");
    EXPECT_EQ(split.record->text.group, "gulls");
    EXPECT_EQ(split.record->text.date, "19970315");
    EXPECT_EQ(split.record->font, "Amiga MicroKnight+");
    // 12h with bit 0 added for iCE colours; the letter spacing and aspect ratio bits stay.
    EXPECT_EQ(split.record->flags, 0x13);
    EXPECT_EQ(split.record->tinfo[0], 100);
    EXPECT_EQ(split.record->tinfo[1], 3);
    EXPECT_EQ(split.record->comments, 2);
    EXPECT_EQ(split.comments, comments);
    // The size counts the content alone: the total less the end-of-file byte, the five-byte
    // comment block identifier, two comment lines and the record.
    EXPECT_EQ(split.record->file_size,
              written.bytes.size() - 1 - 5 - 2 * sauce_comment_length - sauce_size);

    // Into binary text: its own data type and width, the piece's fields and comments kept.
    const write_result bin = write_binary_text(wide, text, sauce_use::never);
    EXPECT_EQ(bin.bytes.size(), 100u * 3 * 2) << "no record when none is wanted";
    const sauce_split as_bin = split_sauce(write_binary_text(wide, text).bytes);
    ASSERT_TRUE(as_bin.record);
    EXPECT_EQ(as_bin.record->data_type, sauce_binary_text);
    // Half of the 100 columns.
    EXPECT_EQ(as_bin.record->file_type, 50);
    EXPECT_EQ(as_bin.record->tinfo[0], 100) << "readers take the width from TInfo1";
    // The ANSI record had the height of 3 here; the record for binary text leaves it at 0.
    EXPECT_EQ(as_bin.record->tinfo[1], 0);
    EXPECT_EQ(as_bin.record->font, "Amiga MicroKnight+");
    EXPECT_EQ(as_bin.comments, comments);
}

TEST(SauceKept, ARecordOnlyWhereNeededOrAsked) {
    struct case_ {
        const char* what;
        int width;
        bool bright;
        bool ansi_record;
        bool binary_record;
    };
    // Without a record, ANSI is taken as 80 columns wide and binary text as 160, so each needs one
    // at the other's width. Bright backgrounds call for a record in both.
    const case_ cases[] = {
        {"80 columns", 80, false, false, true},
        {"160 columns", 160, false, true, false},
        {"iCE colours", 80, true, true, true},
    };
    for (const auto& c : cases) {
        picture pic = make_picture(c.width, 2);
        pic.bright_backgrounds = c.bright;
        EXPECT_EQ(split_sauce(write_ansi(pic, {}, sauce_use::as_needed).bytes).record.has_value(),
                  c.ansi_record)
            << c.what;
        EXPECT_EQ(
            split_sauce(write_binary_text(pic, {}, sauce_use::as_needed).bytes).record.has_value(),
            c.binary_record)
            << c.what;
        // With no third argument a record is written even where it isn't needed.
        EXPECT_TRUE(split_sauce(write_ansi(pic, {}).bytes).record.has_value()) << c.what;
    }
    // A new record is dated today, unless the text gives a date.
    const auto today = split_sauce(write_ansi(make_picture(80, 1), {}).bytes).record;
    EXPECT_EQ(today->text.date, sauce_date_today());
    EXPECT_EQ(today->font, sauce_vga_font);
    const auto dated =
        split_sauce(write_ansi(make_picture(80, 1), {"", "", "", "20010911"}).bytes).record;
    EXPECT_EQ(dated->text.date, "20010911");
}

TEST(SauceKept, LongestFieldsWhole) {
    // 35, 20 and 20 characters fill these SAUCE fields completely, leaving no room for padding or
    // a terminator that a reader could rely on.
    const sauce_text text{std::string(35, 'T'), std::string(20, 'A'), std::string(20, 'G'),
                          "20261224"};
    picture pic;
    ASSERT_TRUE(read_ansi(write_ansi(make_picture(80, 1), text).bytes, pic).ok);
    EXPECT_EQ(pic.sauce.title, text.title);
    EXPECT_EQ(pic.sauce.author, text.author);
    EXPECT_EQ(pic.sauce.group, text.group);
}

TEST(IceColoursSwitch, TheFileSaysWhatBit7Means) {
    struct case_ {
        const char* file;
        bool bright;
    };
    // The private mode 33, with its question mark, turns bright backgrounds on with h and off with
    // l. It counts for the whole picture even when it comes after the text, and the last switch
    // wins. Mode 34, or 33 without the question mark, changes nothing.
    const case_ cases[] = {
        {"\x1B[?33h\x1B[5;41mx", true},           {"\x1B[5;41mx\x1B[?33h", true},
        {"\x1B[?33h\x1B[5;41mx\x1B[?33l", false}, {"\x1B[?34h\x1B[5;41mx", false},
        {"\x1B[33h\x1B[5;41mx", false},
    };
    for (const auto& c : cases) {
        picture pic;
        ASSERT_TRUE(read_ansi(bytes_of(c.file), pic).ok) << c.file;
        // The + 1 leaves the leading escape byte out of the failure message.
        EXPECT_EQ(pic.bright_backgrounds, c.bright) << c.file + 1;
        // Blink sets 80h and red background 40h over the default foreground 7, giving C7 in each
        // case. The switch changes the flag, not the stored attribute.
        EXPECT_EQ(pic.at(0, 0).attr, 0xC7) << c.file + 1;
    }
    // Written back the same way, so that a file without its record still says it.
    picture pic = make_picture(80, 1, 0xC7);
    pic.bright_backgrounds = true;
    const write_result written = write_ansi(pic, {}, sauce_use::never);
    // rfind from position 0 can match only at the very start, so this asks whether the file begins
    // with the switch.
    EXPECT_EQ(testing::text_of(written.bytes).rfind("\x1B[?33h", 0), 0u);
    picture back;
    ASSERT_TRUE(read_ansi(written.bytes, back).ok);
    EXPECT_TRUE(back.bright_backgrounds);
    EXPECT_EQ(back.at(79, 0).attr, 0xC7);
    pic.bright_backgrounds = false;
    // With the flag off, the switch must not be written at all.
    EXPECT_EQ(testing::text_of(write_ansi(pic, {}).bytes).find("?33"), std::string::npos);
}

} // namespace
} // namespace b800::formats
