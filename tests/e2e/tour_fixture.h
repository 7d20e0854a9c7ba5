#pragma once
// The example programs and the tour run in a pseudo-terminal, as a user would start them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "term/pty_terminal.h"

namespace b800::test {

// The colour the terminal (xterm-256color) shows for PC colour `c` (0 … 15).
inline std::uint32_t shown_colour(int c) {
    return fixed_palette[c];
}

inline std::string program_path(const char* name) {
    return std::string(B800_BINARY_DIR) + "/" + name;
}

// The directory of the tour's help and message files in the source tree.
inline std::string tour_data_dir() {
    return std::string(B800_SOURCE_DIR) + "/tour/data";
}

class program_test : public ::testing::Test {
  protected:
    void start(const char* name, const std::string& dir = B800_BINARY_DIR) {
        terminal.start_program(program_path(name), dir, {{"TERM", "xterm-256color"}});
    }

    // The program ended by itself with status 0.
    void expect_clean_exit() {
        const int status = terminal.wait_exit();
        ASSERT_NE(status, -1) << "still running:\n" << terminal.screen_text();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // Waits for `text` at row, col; on failure shows the screen.
    void expect_text(int row, int col, const std::string& text) {
        EXPECT_TRUE(terminal.wait_for_text(row, col, text))
            << "row " << row << " col " << col << " wanted \"" << text << "\", screen:\n"
            << terminal.screen_text();
    }

    // Waits for `cells` cells from row, col to show `text` (UTF-8).
    void expect_cells(int row, int col, int cells, const std::string& text) {
        EXPECT_TRUE(terminal.wait_until([&] { return terminal.row_text(row, col, cells) == text; }))
            << "row " << row << " col " << col << " wanted \"" << text << "\", screen:\n"
            << terminal.screen_text();
    }

    // Waits for the cell at col, row to show PC colours fore on back.
    void expect_colours(int col, int row, int fore, int back) {
        EXPECT_TRUE(terminal.wait_until([&] {
            const terminal_cell c = terminal.cell(col, row);
            return c.fg == shown_colour(fore) && c.bg == shown_colour(back);
        })) << "col "
            << col << " row " << row << " wanted colours " << fore << " on " << back;
    }

    // Waits until the screen shows `text` anywhere.
    bool screen_has(const std::string& text) {
        return terminal.wait_until(
            [&] { return terminal.screen_text().find(text) != std::string::npos; });
    }

    pty_terminal terminal;
};

} // namespace b800::test
