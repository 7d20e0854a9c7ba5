// Files keep the page's size: every row and column loaded and saved back, a question with NO
// highlighted before a file would hold less than the page or less than the file it replaces,
// and the page's own cell under the indicator written as it is.
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "editor_script.h"
#include "formats/format.h"

namespace b800::test {
namespace {

constexpr std::uint16_t yes = keys::enter;         // YES is highlighted first
constexpr std::uint16_t safe_answer = keys::enter; // in a question that loses cells: NO
const std::uint16_t key_y = pc::key_for_char('y');
const std::uint16_t key_n = pc::key_for_char('n');

using bytes = std::vector<std::uint8_t>;

// A picture whose four corners hold letters in colours of their own.
formats::picture cornered(int width, int height) {
    formats::picture pic = formats::make_picture(width, height);
    pic.at(0, 0) = {'a', 0x1E};
    pic.at(width - 1, 0) = {'b', 0x2F};
    pic.at(0, height - 1) = {'c', 0x4A};
    pic.at(width - 1, height - 1) = {'d', 0x5B};
    pic.sauce = {"Tall", "ann", "gulls", "20260704"};
    return pic;
}

formats::picture read_back(const bytes& file, formats::format f) {
    formats::picture pic;
    const formats::read_result read = formats::read_picture(f, file, pic);
    EXPECT_TRUE(read.ok) << read.message;
    return pic;
}

struct round_trip_case {
    const char* name; // the file's name, which says its format
    formats::format format;
    int width;
    int height;
};
const round_trip_case round_trips[] = {
    {"WIDE.ANS", formats::format::ans, 160, 60}, {"TALL.ANS", formats::format::ans, 80, 600},
    {"WIDE.BIN", formats::format::bin, 160, 60}, {"TALL.BIN", formats::format::bin, 80, 600},
    {"WIDE.XB", formats::format::xb, 160, 60},   {"TALL.XB", formats::format::xb, 80, 600},
};

using large_page_file = named_page_test;

TEST_F(large_page_file, a_page_painted_at_its_far_corner_is_saved_back_whole_by_f3) {
    for (const round_trip_case& c : round_trips) {
        SCOPED_TRACE(c.name);
        restart();
        const formats::picture original = cornered(c.width, c.height);
        dir.write(c.name, formats::write_picture(c.format, original, {original.sauce}).bytes);
        // Ctrl-End, one row up, and Q there; then F3.
        edit_file(c.name, editor_script{}
                              .keys({keys::ctrl_end, keys::up})
                              .text("Q")
                              .keys({keys::f3, yes, keys::esc, key_n}));
        const formats::picture saved = read_back(dir.read(c.name), c.format);
        ASSERT_EQ(saved.width, c.width);
        ASSERT_EQ(saved.height, c.height);
        for (const auto& [col, row] :
             {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
            EXPECT_EQ(saved.at(col, row), original.at(col, row)) << col << "," << row;
        }
        EXPECT_EQ(saved.at(c.width - 1, c.height - 2), (pc::cell{'Q', 0x07}));
        EXPECT_EQ(saved.sauce.title, "Tall");
    }
}

TEST_F(large_page_file, a_screen_image_holds_a_page_of_another_size_only_after_asking) {
    // A new 80 × 600 page, Q at its last row; F4 to OUT.SCN: the question's NO writes nothing,
    // its YES writes the top-left 80 × 25.
    const auto f4_to_out = [](editor_script& s) {
        s.keys({keys::f4, yes}).text("OUT.SCN").keys({keys::enter});
    };
    editor_script s;
    s.keys({keys::ctrl_end}).text("Q").keys({keys::ctrl_home}).text("T");
    f4_to_out(s);
    s.keys({safe_answer});
    f4_to_out(s);
    const std::size_t second_question = s.codes.size();
    s.keys({key_y, keys::esc, key_n});
    editor_options options;
    options.width = 80;
    options.height = 600;
    std::size_t shown_at = 0;
    std::vector<wait_record> r = run_editor(s, options);
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (shows(r[i], "would be cut") && shown_at == 0) {
            shown_at = i;
        }
    }
    ASSERT_GT(shown_at, 0u) << "the loss is said";
    EXPECT_TRUE(shows(r[shown_at], "80 x 600"));
    EXPECT_TRUE(shows(r[second_question], "would be cut"));
    const bytes saved = dir.read("OUT.SCN");
    ASSERT_EQ(saved.size(), 4000u);
    EXPECT_EQ(saved[0], 'T');
}

TEST_F(large_page_file, replacing_a_file_that_holds_more_rows_than_the_page_asks_first) {
    // BIG.ANS holds 40 rows; a new 80 × 25 page exported over it is asked about twice: the
    // replacement, then the rows that would be lost. NO keeps the file as it was.
    const formats::picture big = cornered(80, 40);
    const bytes original = formats::write_picture(formats::format::ans, big, {big.sauce}).bytes;
    dir.write("BIG.ANS", original);
    const auto r = run_editor(editor_script{}
                                  .text("new")
                                  .keys({keys::shift_f3, keys::down, keys::enter})
                                  .text("BIG.ANS")
                                  .keys({keys::enter, yes, safe_answer, keys::esc, key_n}));
    EXPECT_EQ(dir.read("BIG.ANS"), original);
    bool asked = false;
    for (const wait_record& w : r) {
        asked = asked || shows(w, "The file holds 80 x 40 cells, the page 80 x 25");
    }
    EXPECT_TRUE(asked);
}

TEST_F(large_page_file, utf8_text_that_would_drop_colours_is_written_only_after_asking) {
    const std::string text = "plain\n";
    dir.write("NOTE.TXT", text);
    edit_file("NOTE.TXT", editor_script{}
                              .keys({keys::f6}) // a blue background, which text cannot hold
                              .text("x")
                              .keys({keys::f3, yes, safe_answer, keys::esc, key_n}));
    EXPECT_EQ(dir.read("NOTE.TXT"), bytes(text.begin(), text.end()));
    edit_file(
        "NOTE.TXT",
        editor_script{}.keys({keys::f6}).text("x").keys({keys::f3, yes, key_y, keys::esc, key_n}));
    EXPECT_EQ(dir.read("NOTE.TXT")[0], 'x');
}

TEST_F(large_page_file, the_cell_under_the_indicator_is_saved_as_the_page_holds_it) {
    // A screen image with X at column 1, row 25, opened and saved with F3, keeps the X.
    bytes image(4000, 0);
    for (std::size_t i = 0; i < image.size(); i += 2) {
        image[i] = ' ';
        image[i + 1] = 0x07;
    }
    image[24 * 160] = 'X';
    image[24 * 160 + 1] = 0x4E;
    dir.write("X.SCN", image);
    const auto r = edit_file(
        "X.SCN",
        editor_script{}.keys({keys::right}).text("y").keys({keys::f3, yes, keys::esc, key_n}));
    EXPECT_EQ(char_of(r[1].page, 1, 25), 0xA9) << "the indicator shows over it";
    const bytes saved = dir.read("X.SCN");
    ASSERT_EQ(saved.size(), 4000u);
    EXPECT_EQ(saved[24 * 160], 'X');
    EXPECT_EQ(saved[24 * 160 + 1], 0x4E);
    EXPECT_EQ(saved[2], 'y');
}

// Import of ANSI art and binary text: a SAUCE record's width is taken as it is, without one
// the width is asked, offering the art scene's 80 for ANSI art and 160 for binary text.
struct import_width_case {
    const char* name;
    bytes file;
    const char* offered; // nullptr: not asked
    const char* typed;   // the width typed over the offer, or "" to take it
    int width;           // of the page
    int height;
};

bytes cells_file(int count) {
    bytes b;
    for (int i = 0; i < count; ++i) {
        b.push_back(static_cast<std::uint8_t>('A' + i % 26));
        b.push_back(0x07);
    }
    return b;
}

bytes text_of_length(int n) {
    std::string s(static_cast<std::size_t>(n), 'z');
    return {s.begin(), s.end()};
}

std::vector<import_width_case> import_cases() {
    const formats::picture sauced = cornered(100, 30);
    return {
        {"SAUCE.ANS", formats::write_picture(formats::format::ans, sauced, {}).bytes, nullptr, "",
         100, 30},
        {"BARE.ANS", text_of_length(200), "80", "", 80, 3},
        {"NARROW.ANS", text_of_length(200), "80", "40", 40, 5},
        {"BARE.BIN", cells_file(160 * 3), "160", "", 160, 3},
        {"SAUCE.BIN", formats::write_picture(formats::format::bin, sauced, {}).bytes, nullptr, "",
         100, 30},
    };
}

TEST_F(large_page_file, import_takes_the_sauce_width_or_asks_for_it) {
    for (const import_width_case& c : import_cases()) {
        SCOPED_TRACE(c.name);
        restart();
        dir.write(c.name, c.file);
        const bool binary = std::string(c.name).ends_with(".BIN");
        editor_script s;
        s.keys({keys::shift_f2}).repeat(keys::down, binary ? 1 : 0).keys({keys::enter});
        s.text(c.name).keys({keys::enter});
        const std::size_t asked_at = s.codes.size();
        if (c.offered != nullptr) {
            s.text(c.typed).keys({keys::enter});
        }
        s.keys({keys::ctrl_end, keys::esc, key_n});
        const status_run run = run_editor_with_status(s);
        if (c.offered != nullptr) {
            EXPECT_TRUE(shows(run.waits[asked_at], " Width of the picture "));
            EXPECT_EQ(text_of(run.waits[asked_at].page, 10, 28, 3).find(c.offered), 0u);
        }
        // Ctrl-End: the page's last cell, its column and row the page's size.
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string corner = std::to_string(c.width) + "," + std::to_string(c.height);
        const std::string line = status_text(run.status[run.status.size() - 2]);
        EXPECT_NE(line.find(corner + " " + size), std::string::npos) << line;
    }
}

} // namespace
} // namespace b800::test

namespace b800::test {
namespace {

TEST_F(large_page_file, alt_p_grows_the_page_in_the_chosen_colours_and_asks_before_shrinking) {
    editor_script s;
    s.keys({keys::f6, keys::alt_p}).text("100").keys({keys::enter}).text("40");
    s.keys({keys::enter, keys::ctrl_end});
    const std::size_t grown = s.codes.size();
    s.keys({keys::alt_p}).text("10").keys({keys::enter}).text("5").keys({keys::enter});
    const std::size_t asked = s.codes.size();
    s.keys({safe_answer});
    const std::size_t kept = s.codes.size();
    s.keys({keys::alt_p}).text("10").keys({keys::enter}).text("5").keys({keys::enter, key_y});
    const std::size_t shrunk = s.codes.size();
    s.keys({keys::ctrl_z});
    const std::size_t undone = s.codes.size();
    s.keys({keys::esc, key_n});
    const status_run run = run_editor_with_status(s);
    const auto line = [&](std::size_t i) { return status_text(run.status[i]); };
    EXPECT_NE(line(grown).find("100,40 100x40"), std::string::npos) << line(grown);
    EXPECT_EQ(attr_of(run.waits[grown].page, 80, 25), 0x17) << "a new cell in the chosen colours";
    EXPECT_TRUE(shows(run.waits[asked], "the cells past it are lost"));
    EXPECT_NE(line(kept).find("100x40"), std::string::npos) << "NO keeps the size";
    EXPECT_NE(line(shrunk).find("10,5 10x5"), std::string::npos) << line(shrunk);
    EXPECT_EQ(char_of(run.waits[shrunk].page, 11, 1), 0xB0) << "the view shows where it ends";
    EXPECT_NE(line(undone).find("100x40"), std::string::npos) << "Ctrl-Z takes the size back";
}

} // namespace
} // namespace b800::test
