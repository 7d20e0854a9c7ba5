#include "tour_fixture.h"

namespace b800::test {
namespace {

class examples : public program_test {};

TEST_F(examples, hilight_example_shows_its_window_and_ends_on_a_key) {
    start("hilight_example");
    // A centred 30 x 20 window: interior from column 25, row 2, in red on cyan.
    expect_text(2, 25, "hi!!!");
    expect_text(11, 25, "hi!!!");
    EXPECT_EQ(terminal.cell(26, 2).bg, shown_colour(3));
    EXPECT_EQ(terminal.cell(26, 2).fg, shown_colour(4));
    EXPECT_EQ(terminal.cell(25, 2).bg, shown_colour(1)); // the highlighted cell
    EXPECT_EQ(terminal.cell(54, 21).bg, shown_colour(3));
    EXPECT_EQ(terminal.cell(55, 21).bg, shown_colour(0));
    terminal.send("x");
    expect_clean_exit();
}

TEST_F(examples, maintest_takes_at_most_ten_characters) {
    start("maintest");
    terminal.send("hello world!");
    expect_text(12, 33, "hello worl ");
    EXPECT_EQ(terminal.row_text(11, 32, 1), "\u250c");
    EXPECT_EQ(terminal.row_text(12, 48, 1), "\u2502");
    terminal.send("\r");
    expect_clean_exit();
}

TEST_F(examples, main15_edits_its_text_in_a_titled_window) {
    start("main15");
    expect_text(12, 30, "012345678 ");
    EXPECT_NE(terminal.row_text(11).find("email address"), std::string::npos)
        << terminal.screen_text();
    terminal.send("9ab");
    expect_text(12, 30, "0123456789ab");
    terminal.send("\r");
    expect_clean_exit();
}

} // namespace
} // namespace b800::test
