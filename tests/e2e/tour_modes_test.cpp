// The tour in the text mode B800_MODE asks for, in terminals of 132 × 50 and 80 × 25, and its
// Text modes step switching the mode while it runs.
#include <string>

#include "tour_fixture.h"

namespace b800::test {
namespace {

constexpr const char* enter = "\r";

class tour_mode : public ::testing::Test {
  protected:
    void start(pty_terminal& terminal, const std::string& mode) {
        terminal.start_program(program_path("b800tour"), tour_data_dir(),
                               {{"TERM", "xterm-256color"}, {"B800_MODE", mode}});
    }

    static void expect_text(pty_terminal& terminal, int row, int col, const std::string& text) {
        EXPECT_TRUE(terminal.wait_for_text(row, col, text))
            << "row " << row << " col " << col << " wanted \"" << text << "\", screen:\n"
            << terminal.screen_text();
    }

    // The menu's info line covers the desktop's key line on the last row.
    static void expect_info_line(pty_terminal& terminal, int row, int columns) {
        EXPECT_TRUE(terminal.wait_until([&] {
            return terminal.row_text(row, 1, columns)
                       .find("Overlapping windows and the screen beneath them") !=
                   std::string::npos;
        })) << "row "
            << row << ", screen:\n"
            << terminal.screen_text();
    }

    static bool screen_has(pty_terminal& terminal, const std::string& text) {
        return terminal.wait_until(
            [&] { return terminal.screen_text().find(text) != std::string::npos; });
    }

    static void expect_exit(pty_terminal& terminal, int wanted) {
        const int status = terminal.wait_exit();
        ASSERT_NE(status, -1) << "still running:\n" << terminal.screen_text();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), wanted);
    }

    static void quit(pty_terminal& terminal) {
        terminal.send("q");
        EXPECT_TRUE(screen_has(terminal, "Leave the tour?")) << terminal.screen_text();
        terminal.send("y");
        expect_exit(terminal, 0);
    }
};

// auto on 132 × 50: the desktop fills the terminal, its title centred on 132 columns and the
// menu's info line on row 50. The Text modes step then goes to 80 × 25 and the desktop follows.
TEST_F(tour_mode, auto_fills_a_132_by_50_terminal_and_the_tour_switches_modes) {
    pty_terminal terminal(50, 132);
    start(terminal, "auto");
    expect_text(terminal, 1, 49, "b800: a tour of the text-mode toolkit");
    expect_info_line(terminal, 50, 132);
    EXPECT_EQ(terminal.row_text(49, 132, 1), "\u2591") << terminal.screen_text();

    terminal.send("w");
    terminal.send("t");
    EXPECT_TRUE(screen_has(terminal, "Now 132 x 50")) << terminal.screen_text();
    EXPECT_TRUE(screen_has(terminal, "132 x 60  VESA mode 10Ch")) << terminal.screen_text();
    terminal.send("80 x 25");
    terminal.send(enter);
    expect_text(terminal, 1, 23, "b800: a tour of the text-mode toolkit");
    expect_info_line(terminal, 25, 80);
    EXPECT_TRUE(terminal.wait_until([&] {
        return terminal.row_text(50, 1, 20) == std::string(20, ' ');
    })) << "nothing of 132 × 50 is left below:\n"
        << terminal.screen_text();
    quit(terminal);
}

// Under auto each resize of the terminal chooses the mode again, and the desktop and the menu
// follow it, as after the tour's own Text modes step.
TEST_F(tour_mode, auto_follows_the_terminal_when_it_is_resized) {
    pty_terminal terminal(50, 132);
    start(terminal, "auto");
    expect_info_line(terminal, 50, 132);
    terminal.resize(50, 80);
    expect_text(terminal, 1, 23, "b800: a tour of the text-mode toolkit");
    expect_info_line(terminal, 50, 80);
    expect_text(terminal, 3, 3, "Windows   ");
    terminal.resize(60, 132);
    expect_text(terminal, 1, 49, "b800: a tour of the text-mode toolkit");
    expect_info_line(terminal, 60, 132);
    EXPECT_EQ(terminal.row_text(59, 132, 1), "\u2591") << terminal.screen_text();
    // The menu works in the new mode: Dialogs opens its sub-menu, with its first item's info
    // on the last row; Esc closes it again.
    terminal.send("d");
    EXPECT_TRUE(terminal.wait_until([&] {
        return terminal.row_text(60).find("A question answered with a button") != std::string::npos;
    })) << terminal.screen_text();
    terminal.send("\x1b");
    EXPECT_TRUE(terminal.wait_until([&] {
        return terminal.row_text(60).find("Message boxes, buttons, pick lists") !=
               std::string::npos;
    })) << terminal.screen_text();
    quit(terminal);
}

// auto on 80 × 25 is the tour as it always was.
TEST_F(tour_mode, auto_on_80_by_25_keeps_the_usual_screen) {
    pty_terminal terminal(25, 80);
    start(terminal, "auto");
    expect_text(terminal, 1, 23, "b800: a tour of the text-mode toolkit");
    expect_info_line(terminal, 25, 80);
    expect_text(terminal, 3, 3, "Windows   ");
    quit(terminal);
}

// A mode larger than the terminal asks for a larger window, naming the mode's size.
TEST_F(tour_mode, a_mode_larger_than_the_terminal_asks_for_a_larger_window) {
    pty_terminal terminal(50, 132);
    start(terminal, "132x60");
    EXPECT_TRUE(screen_has(terminal, "needs a window of at least 132 \u00D7 60 characters"))
        << terminal.screen_text();
    terminal.resize(60, 132);
    expect_info_line(terminal, 60, 132);
    quit(terminal);
}

// Switched at run time to a mode taller than the terminal, the tour asks for a larger window
// and goes on in the new mode once it has one.
TEST_F(tour_mode, a_switch_to_a_mode_larger_than_the_terminal_waits_for_a_larger_window) {
    pty_terminal terminal(50, 132);
    start(terminal, "auto");
    expect_info_line(terminal, 50, 132);
    terminal.send("w");
    terminal.send("t");
    EXPECT_TRUE(screen_has(terminal, "Now 132 x 50")) << terminal.screen_text();
    terminal.send("132 x 60");
    terminal.send(enter);
    EXPECT_TRUE(screen_has(terminal, "needs a window of at least 132 \u00D7 60 characters; "
                                     "this one is 132 \u00D7 50"))
        << terminal.screen_text();
    terminal.resize(60, 132);
    expect_text(terminal, 1, 49, "b800: a tour of the text-mode toolkit");
    expect_info_line(terminal, 60, 132);
    quit(terminal);
}

TEST_F(tour_mode, a_size_the_pc_lacks_is_refused) {
    pty_terminal terminal(50, 132);
    start(terminal, "90x40");
    EXPECT_TRUE(screen_has(terminal, "b800tour: B800_MODE=90x40 is no text mode of this PC"))
        << terminal.screen_text();
    expect_exit(terminal, 1);
}

} // namespace
} // namespace b800::test
