#include "tour_fixture.h"

namespace b800::test {
namespace {

class examples : public program_test {};

TEST_F(examples, hilight_example_shows_its_window_and_ends_on_a_key) {
    start("hilight_example");
    // A centred 30 x 20 window: interior from column 25, row 2, in red on cyan.
    expect_text(2, 25, "hi!!!");
    expect_text(11, 25, "hi!!!");
    expect_colours(26, 2, 4, 3);
    expect_colours(25, 2, 4, 1); // the highlighted cell
    expect_colours(54, 21, 4, 3);
    expect_colours(55, 21, 7, 0);
    terminal.send("x");
    expect_clean_exit();
}

TEST_F(examples, maintest_takes_at_most_ten_characters) {
    start("maintest");
    terminal.send("hello world!");
    expect_text(12, 33, "hello worl ");
    expect_cells(11, 32, 1, "\u250c");
    expect_cells(12, 48, 1, "\u2502");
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

// The README's program: its window, the pick list in its own colours, then the choice printed
// in the program's colours again and a message box.
TEST_F(examples, first_program_prints_the_chosen_entry_in_its_own_colours) {
    start("first_program");
    expect_text(3, 3, "Choose a fruit, then press Enter.");
    expect_text(10, 10, "Apple");
    expect_colours(10, 10, 15, 1); // the highlight
    expect_colours(10, 11, 0, 7);  // the other entries
    terminal.send("\x1b[B\r");     // Down, Enter
    expect_text(5, 3, "You chose Banana.");
    expect_colours(3, 5, 14, 1);
    EXPECT_TRUE(terminal.wait_until([&] {
        return terminal.screen_text().find("Press Enter to end the program.") != std::string::npos;
    })) << terminal.screen_text();
    terminal.send("\r");
    expect_clean_exit();
}

TEST_F(examples, maintest22_lists_the_current_directory_and_ends_on_esc) {
    start("maintest22", tour_data_dir());
    EXPECT_TRUE(terminal.wait_until([&] {
        return terminal.screen_text().find("b800tour.hlp") != std::string::npos;
    })) << terminal.screen_text();
    EXPECT_NE(terminal.row_text(9).find("File Open"), std::string::npos) << terminal.screen_text();
    terminal.send("\x1b");
    expect_clean_exit();
}

} // namespace
} // namespace b800::test
