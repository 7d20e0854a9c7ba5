// b800paint --mode in a real terminal: "auto" on 132 × 50 takes the largest mode that leaves a
// row for the status line, 132 × 43, and the view fills it; a size the PC lacks is refused;
// --mode is taken instead of B800_MODE; a resized terminal under "auto" gets the mode it holds.
#include <gtest/gtest.h>

#include <string>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

class painter_in_mode : public painter_session {
  protected:
    painter_in_mode() : painter_session(50, 132) {}

    // An ANSI art file of 600 rows, "row N" on each, opened in the mode `mode`, with B800_MODE
    // set to `environment_mode` when it is not empty.
    void open_tall_art(const char* mode, const std::string& environment_mode = "") {
        write_tall_art();
        start_with({"--mode", mode, "tall.ans"},
                   {{"TERM", "xterm-256color"}, {"B800_MODE", environment_mode}});
    }
};

TEST_F(painter_in_mode, auto_fills_132_by_43_of_a_132_by_50_terminal_above_the_status_line) {
    ASSERT_NO_FATAL_FAILURE(open_tall_art("auto"));
    ASSERT_TRUE(terminal_.wait_for_text(43, 2, "ow 43 ")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(1, 132, 1), "\u2591") << "past the page's 80 columns";
    EXPECT_TRUE(terminal_.wait_until([&] {
        return terminal_.row_text(44).find("1,1 80x600") != std::string::npos;
    })) << terminal_.screen_text();
    // The status line spans the mode's 132 columns in its own colours.
    EXPECT_EQ(terminal_.cell(132, 44).bg, fixed_palette[7]);

    keys({"\x1b[1;5F"}); // Ctrl-End: the page's last cell in the view's bottom row
    ASSERT_TRUE(terminal_.wait_for_text(43, 2, "ow 600 ")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(1, 1, 7), "row 558") << terminal_.screen_text();
    EXPECT_TRUE(terminal_.wait_until([&] {
        return terminal_.cursor_col() == 80 && terminal_.cursor_row() == 43;
    })) << terminal_.cursor_col()
        << "," << terminal_.cursor_row();
    EXPECT_TRUE(terminal_.wait_until([&] {
        return terminal_.row_text(44).find("80,600 80x600") != std::string::npos;
    })) << terminal_.row_text(44);

    ASSERT_NO_FATAL_FAILURE(quit_without_saving());
    expect_exit(0);
}

// Each resize chooses again, as at start: the largest mode that leaves the status line its
// row, and with none, 80 × 25 as the painter started in; the view follows each mode.
TEST_F(painter_in_mode, auto_chooses_the_mode_again_when_the_terminal_is_resized) {
    ASSERT_NO_FATAL_FAILURE(open_tall_art("auto"));
    ASSERT_TRUE(terminal_.wait_for_text(43, 2, "ow 43 ")) << terminal_.screen_text();

    struct step {
        int rows, columns; // of the terminal
        int mode_rows, mode_columns;
    };
    for (const step& s : {step{30, 100, 28, 80}, step{61, 132, 60, 132}, step{25, 80, 25, 80},
                          step{51, 90, 50, 80}}) {
        SCOPED_TRACE(std::to_string(s.columns) + " x " + std::to_string(s.rows));
        terminal_.resize(s.rows, s.columns);
        const std::string last_row = "ow " + std::to_string(s.mode_rows) + " ";
        ASSERT_TRUE(terminal_.wait_for_text(s.mode_rows, 2, last_row)) << terminal_.screen_text();
        EXPECT_EQ(terminal_.row_text(1, 1, 6), "row 1 ") << terminal_.screen_text();
        if (s.mode_columns > 80) {
            EXPECT_EQ(terminal_.row_text(1, s.mode_columns, 1), "\u2591") << "the shade";
        }
        if (s.rows > s.mode_rows) {
            EXPECT_TRUE(terminal_.wait_until([&] {
                return terminal_.row_text(s.mode_rows + 1).find("1,1 80x600") != std::string::npos;
            })) << terminal_.screen_text();
        }
    }
    // Keys act in the mode the last resize chose: Ctrl-End puts the page's last row at the
    // bottom of 50 rows.
    keys({"\x1b[1;5F"});
    ASSERT_TRUE(terminal_.wait_for_text(50, 2, "ow 600 ")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(1, 1, 7), "row 551") << terminal_.screen_text();
    ASSERT_NO_FATAL_FAILURE(quit_without_saving());
    expect_exit(0);
}

TEST_F(painter_in_mode, a_size_the_pc_lacks_is_refused) {
    ASSERT_NO_FATAL_FAILURE(open_tall_art("90x40"));
    EXPECT_TRUE(terminal_.wait_until([&] {
        return terminal_.screen_text().find("b800paint: --mode 90x40 is no text mode of this PC") !=
               std::string::npos;
    })) << terminal_.screen_text();
    expect_exit(1);
}

// B800_MODE asks for 132 × 25, and for a size the PC lacks: --mode 80x43 wins both times, the
// view 43 rows of 80 columns with the status line below.
TEST_F(painter_in_mode, mode_on_the_command_line_wins_over_b800_mode) {
    for (const char* environment_mode : {"132x25", "90x40"}) {
        SCOPED_TRACE(environment_mode);
        ASSERT_NO_FATAL_FAILURE(open_tall_art("80x43", environment_mode));
        ASSERT_TRUE(terminal_.wait_for_text(43, 2, "ow 43 ")) << terminal_.screen_text();
        EXPECT_TRUE(terminal_.wait_until([&] {
            return terminal_.row_text(44).find("1,1 80x600") != std::string::npos;
        })) << terminal_.screen_text();
        EXPECT_EQ(terminal_.row_text(1, 81, 52), std::string(52, ' ')) << "no 132-column mode";
        ASSERT_NO_FATAL_FAILURE(quit_without_saving());
        expect_exit(0);
        // The terminal's own screen is back: nothing of this run can pass for the next.
        EXPECT_EQ(terminal_.screen_text().find("ow 43 "), std::string::npos);
    }
}

} // namespace
} // namespace b800::test
