// b800conv and SAUCE: the input's record goes out whole, changed only where the picture's
// content or an option says; a record only where one is needed or asked for.
#include <gtest/gtest.h>

#include "conv_run.h"

namespace b800::test {
namespace {

// The fields of a SAUCE record, as its layout places them.
struct record_fields {
    std::string title, author, group, date;
    std::uint32_t file_size = 0;
    int data_type = 0, file_type = 0;
    int tinfo[4] = {0, 0, 0, 0};
    int comments = 0, flags = 0;
    std::string font;
};

std::string padded(const std::string& text, std::size_t length, char fill) {
    std::string field = text.substr(0, length);
    field.resize(length, fill);
    return field;
}

std::string little_endian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
    return out;
}

std::string record_bytes(const record_fields& f) {
    std::string r = "SAUCE00" + padded(f.title, 35, ' ') + padded(f.author, 20, ' ') +
                    padded(f.group, 20, ' ') + padded(f.date, 8, ' ') +
                    little_endian(f.file_size, 4);
    r += static_cast<char>(f.data_type);
    r += static_cast<char>(f.file_type);
    for (int t : f.tinfo) {
        r += little_endian(static_cast<std::uint32_t>(t), 2);
    }
    r += static_cast<char>(f.comments);
    r += static_cast<char>(f.flags);
    return r + padded(f.font, 22, '\0');
}

std::string trimmed(const std::string& field) {
    const auto end = field.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? "" : field.substr(0, end + 1);
}

std::uint32_t number_at(const std::string& r, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(r[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The record at the end of `file`; the data type is -1 when there is none.
record_fields record_of(const std::string& file) {
    record_fields f;
    f.data_type = -1;
    if (file.size() < 128 || file.compare(file.size() - 128, 7, "SAUCE00") != 0) {
        return f;
    }
    const std::string r = file.substr(file.size() - 128);
    f.title = trimmed(r.substr(7, 35));
    f.author = trimmed(r.substr(42, 20));
    f.group = trimmed(r.substr(62, 20));
    f.date = trimmed(r.substr(82, 8));
    f.file_size = number_at(r, 90, 4);
    f.data_type = static_cast<unsigned char>(r[94]);
    f.file_type = static_cast<unsigned char>(r[95]);
    for (int i = 0; i < 4; ++i) {
        f.tinfo[i] = static_cast<int>(number_at(r, 96 + 2 * static_cast<std::size_t>(i), 2));
    }
    f.comments = static_cast<unsigned char>(r[104]);
    f.flags = static_cast<unsigned char>(r[105]);
    f.font = trimmed(r.substr(106, 22));
    return f;
}

const std::string comment_block = "COMNT" + padded("Greets to the crew", 64, ' ') +
                                  padded("and to every BBS that carried us", 64, ' ');

// ANSI art with the record of a real art pack's file: two comment lines, 9-pixel letter
// spacing and an aspect ratio flag, an Amiga font, its own date.
std::string art_file() {
    const std::string body = "\x1B[1;33mHarbour\r\n\x1B[0m"; // as b800conv writes it
    record_fields f;
    f.title = "Harbour at dusk";
    f.author = "ann";
    f.group = "gulls";
    f.date = "19970315";
    f.file_size = static_cast<std::uint32_t>(body.size());
    f.data_type = 1;
    f.file_type = 1;
    f.tinfo[0] = 80;
    f.tinfo[1] = 1;
    f.comments = 2;
    f.flags = 0x12;
    f.font = "Amiga MicroKnight+";
    return body + "\x1A" + comment_block + record_bytes(f);
}

TEST_F(B800conv, TheInputsRecordGoesOutWhole) {
    write("art.ans", art_file());
    for (const char* out : {"out.ans", "out.bin"}) {
        const run_result r = run(std::string("art.ans ") + out);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string file = read(out);
        const record_fields f = record_of(file);
        EXPECT_EQ(f.title, "Harbour at dusk") << out;
        EXPECT_EQ(f.author, "ann") << out;
        EXPECT_EQ(f.group, "gulls") << out;
        EXPECT_EQ(f.date, "19970315") << out << ": the input's date, not today's";
        EXPECT_EQ(f.comments, 2) << out;
        EXPECT_EQ(f.flags, 0x12) << out;
        EXPECT_EQ(f.font, "Amiga MicroKnight+") << out;
        EXPECT_EQ(f.tinfo[0], 80) << out;
        ASSERT_GE(file.size(), 128 + comment_block.size());
        EXPECT_EQ(file.substr(file.size() - 128 - comment_block.size(), comment_block.size()),
                  comment_block)
            << out;
    }
    // ANSI art back to ANSI art gives the same file.
    ASSERT_EQ(run("art.ans same.ans").status, 0);
    EXPECT_EQ(read("same.ans"), art_file());
    EXPECT_EQ(record_of(read("out.bin")).data_type, 5);
    EXPECT_EQ(record_of(read("out.bin")).file_type, 40);
}

TEST_F(B800conv, OptionsChangeOrClearFieldsOrLeaveTheRecordOff) {
    write("art.ans", art_file());
    run_result r = run("--title '' --author Bea art.ans cleared.ans");
    ASSERT_EQ(r.status, 0) << r.err;
    record_fields f = record_of(read("cleared.ans"));
    EXPECT_EQ(f.title, "");
    EXPECT_EQ(f.author, "Bea");
    EXPECT_EQ(f.group, "gulls");

    // The longest fields are taken whole; one character more is refused.
    const std::string title(35, 'T'), name(20, 'N');
    r = run("--title " + title + " --author " + name + " --group " + name + " page.scn long.ans");
    ASSERT_EQ(r.status, 0) << r.err;
    f = record_of(read("long.ans"));
    EXPECT_EQ(f.title, title);
    EXPECT_EQ(f.author, name);
    EXPECT_EQ(f.group, name);
    for (const char* option : {"--title", "--author", "--group"}) {
        const std::string longer(std::string(option) == "--title" ? 36 : 21, 'x');
        r = run(std::string(option) + " " + longer + " page.scn x.ans");
        EXPECT_EQ(r.status, 2) << option;
    }

    r = run("--no-sauce art.ans bare.ans");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(record_of(read("bare.ans")).data_type, -1);
    EXPECT_EQ(read("bare.ans").find("SAUCE"), std::string::npos);
    EXPECT_EQ(read("bare.ans").find("COMNT"), std::string::npos);
}

// The renderer's own command line reads the width of binary text from the record b800conv
// writes.
TEST_F(B800conv, BinaryTextIsReadAtItsWidthByAnsilove) {
    if (std::system("command -v ansilove > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "the ansilove program is not installed (scripts/install-deps.sh)";
    }
    ASSERT_EQ(run("page.scn page.bin").status, 0);
    const std::string command =
        "cd '" + dir_.string() + "' && ansilove -q -S page.bin -o page.png > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string png = read("page.png");
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    std::uint32_t width = 0; // big-endian in the header
    for (std::size_t i = 16; i < 20; ++i) {
        width = width << 8 | static_cast<unsigned char>(png[i]);
    }
    EXPECT_EQ(width, 640u) << "80 columns of 8 pixels";
}

} // namespace
} // namespace b800::test
