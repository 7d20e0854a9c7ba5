#include <string>

#include "b800/dialog/messagebox.h"
#include "b800/input/keys.h"
#include "dialog_fixture.h"

namespace b800::test {
namespace {

std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The lines of the framed message box on the screen: interior rows 2 … n + 1.
std::vector<std::string> box_lines() {
    int top = 0;
    int bottom = 0;
    for (int r = 1; r <= 25; ++r) {
        if (char_at(9, r) == 0xDA) {
            top = r + 1;
        } else if (char_at(9, r) == 0xC0) {
            bottom = r - 1;
        }
    }
    std::vector<std::string> lines;
    for (int r = top + 1; r <= bottom - 3; ++r) {
        lines.push_back(trimmed(row_text(r, 10, 60)));
    }
    return lines;
}

class messageboxfile_test : public dialog_test {
  protected:
    // Shows message `number` of a file holding `content`; the lines the box showed.
    std::vector<std::string> show(const std::string& content, int number, int* result = nullptr) {
        const std::string name = dir_.write("messages.txt", content).string();
        std::vector<std::string> lines;
        feed_keys({keys::enter}, [&] { lines = box_lines(); });
        const int r = messageboxfile(name.c_str(), "\xDA\xBF\xC0\xD9\xC4\xB3", number, 0x01);
        if (result != nullptr) {
            *result = r;
        }
        return lines;
    }

    scratch_dir dir_;
};

using lines = std::vector<std::string>;

TEST_F(messageboxfile_test, headers_are_parsed_as_numbers_modulo_65536) {
    const std::string disk_full = "#7\nDisk full\n#\n";
    const std::string example = "#1\nDrive not ready.\nInsert a disk and try again.\n#\n"
                                "#2\nFile not found.\n#\n";
    struct file_case {
        std::string content;
        int number;
        lines expected;
    };
    const std::vector<file_case> cases = {
        {disk_full, 7, {"Disk full"}},
        {disk_full, 8, {}},
        {"# 7\nDisk full\n#", 7, {"Disk full"}},
        {"#\t 07abc\nDisk full\n#", 7, {"Disk full"}},
        {"#+7\nplus\n#", 7, {"plus"}},
        {"#-1\nminus\n#", -1, {"minus"}},
        {"#-1\nminus\n#", 65535, {"minus"}},              // compared as 16-bit numbers
        {"#65543\nwrapped\n#", 7, {"wrapped"}},           // 65536 + 7
        {"#99999999999999999999\nhuge\n#", -1, {"huge"}}, // 10^20 mod 65536 is 65535
        {"#7\nfirst\n#\n#7\nsecond\n#\n", 7, {"second"}},
        {"#7\r\nline one\r\nline two", 7, {"line one", "line two"}}, // no closing "#"
        {"#7\nshared#8\nnext\n#", 8, {}}, // a "#" inside a line ends the text, no header
        {example, 1, {"Drive not ready.", "Insert a disk and try again."}},
        {example, 2, {"File not found."}},
        {example, 0, {}}, // "#" alone is header 0, whose text is empty
        {"comment\n#3\nthree\n#\nmore comment\n", 3, {"three"}},
    };
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(show(c.content, c.number), c.expected);
    }
}

TEST_F(messageboxfile_test, long_lines_are_read_in_pieces_of_199) {
    // The second piece of the first line begins with "#": it is a header.
    const std::string content = std::string(199, 'x') + "#5\nhidden in a long line\n#\n";
    EXPECT_EQ(show(content, 5), lines({"hidden in a long line"}));
}

TEST_F(messageboxfile_test, a_text_beyond_the_buffer_is_cut) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += std::string(99, static_cast<char>('a' + i % 26)) + "\n";
    }
    const lines shown = show("#1\n" + text + "#", 1);
    // 4000 characters in, nine lines taken, each wrapped into two rows of the box.
    ASSERT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown[0], std::string(60, 'a'));
    EXPECT_EQ(shown[1], std::string(39, 'a'));
    EXPECT_EQ(shown[17], std::string(39, 'i'));
}

TEST_F(messageboxfile_test, returns_the_button_or_zero_without_a_file) {
    int result = -5;
    show("#1\nx\n#", 1, &result);
    EXPECT_EQ(result, 1);
    const std::string missing = (dir_.root() / "none.txt").string();
    // No box: a key wait would throw.
    EXPECT_EQ(messageboxfile(missing.c_str(), "", 1, 0x01), 0);
    EXPECT_EQ(messageboxfile(nullptr, "", 1, 0x01), 0);
}

} // namespace
} // namespace b800::test
