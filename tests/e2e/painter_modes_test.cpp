// b800paint --mode in a real terminal: "auto" on 132 × 50 takes the largest mode that leaves a
// row for the status line, 132 × 43, and the view fills it; a size the PC lacks is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

class painter_in_mode : public painter_session {
  protected:
    painter_in_mode() : painter_session(50, 132) {}

    // An ANSI art file of 600 rows, "row N" on each, opened in the mode `mode`.
    void open_tall_art(const char* mode) {
        {
            std::ofstream out(dir_.root() / "tall.ans", std::ios::binary);
            for (int row = 1; row <= 600; ++row) {
                out << "row " << row << "\r\n";
            }
        }
        terminal_.start(
            [&] {
                if (chdir(dir_.root().c_str()) != 0) {
                    return 126;
                }
                execl(painter_binary.c_str(), "b800paint", "--mode", mode, "tall.ans",
                      static_cast<char*>(nullptr));
                return 127;
            },
            {{"TERM", "xterm-256color"}, {"XDG_STATE_HOME", state_home().string()}});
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

    keys({xterm::esc});
    ASSERT_TRUE(terminal_.wait_until([&] {
        return terminal_.screen_text().find("Do you wish to save file !") != std::string::npos;
    })) << terminal_.screen_text();
    keys({"n"});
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

} // namespace
} // namespace b800::test
