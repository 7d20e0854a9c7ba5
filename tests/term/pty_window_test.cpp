// A terminal a row or two shorter than the page: it shows a window of the page's rows that
// follows the cursor, marks the edge beyond which rows are hidden, scrolls to move the window
// and offsets mouse reports by it. Narrower terminals, and shorter ones, are refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "b800/pc/mouse.h"
#include "term/pty_programs.h"
#include "term/pty_terminal.h"

namespace b800::test {
namespace {

// The cells the markers cover: the right ends of rows 1, 24 and 25 hold "ab", which the
// program checks are still in its text memory after every present.
bool ends_intact() {
    const std::uint8_t* text = pc::current().text_memory(pc::colour_segment);
    for (const int row : {1, 24, 25}) {
        if (text[pc::cell_offset(79, row)] != 'a' || text[pc::cell_offset(80, row)] != 'b') {
            return false;
        }
    }
    return true;
}

// Labels each row "row NN" and fills it with letters that differ from the rows' above and
// below, resets the mouse driver, and then, until q: d puts the cursor on row 25, u on row 1;
// before each wait for input row 12 shows the driver's row (in pixels) and whether the text
// memory under the markers is as written.
int labelled_rows() {
    for (int row = 1; row <= 25; ++row) {
        char label[16];
        std::snprintf(label, sizeof label, "row %02d", row);
        put_text(1, row, label, 0x07);
        for (int col = 8; col <= 78; ++col) {
            put_cell(col, row, static_cast<std::uint8_t>('c' + (row * 7 + col) % 24), 0x07);
        }
        put_text(79, row, "ab", 0x07);
    }
    registers reset;
    reset.ax = 0x0000;
    int33(reset);
    set_cursor(1, 1, 6, 7);
    for (;;) {
        registers state;
        state.ax = 0x0003;
        int33(state);
        char line[40];
        std::snprintf(line, sizeof line, "Y%-3d %s", state.dx,
                      ends_intact() ? "memory as written" : "memory changed");
        put_text(20, 12, line, 0x07);
        pc::wait_for_input("the window test");
        registers key;
        key.set_ah(0x01);
        int16(key);
        if (key.ax != 0) {
            const std::uint16_t code = read_key();
            if (code == 0x1071) {
                return 5;
            }
            set_cursor(1, code == 0x2064 ? 25 : 1, 6, 7);
        }
    }
}

TEST(PtyWindow, A24RowTerminalShowsTheRowsAroundTheCursorAndMarksTheHiddenOne) {
    pty_terminal terminal(24, 80);
    terminal.start([] { return run_on_terminal(labelled_rows); }, {{"TERM", "xterm-256color"}});
    // From the top: rows 1 … 24, the marker at the right end of the bottom row.
    ASSERT_TRUE(terminal.wait_for_text(24, 1, "row 24")) << terminal.screen_text();
    EXPECT_EQ(terminal.row_text(1, 1, 6), "row 01");
    EXPECT_TRUE(terminal.wait_for_text(24, 79, "\u25BC1")) << terminal.screen_text();
    EXPECT_EQ(terminal.cell(79, 24).bg, fixed_palette[7]);
    EXPECT_EQ(terminal.row_text(1, 79, 2), "ab");
    EXPECT_EQ(terminal.output().find("needs a window"), std::string::npos);

    // The cursor on row 25 moves the window down by one row, by the terminal's scrolling.
    terminal.clear_output();
    terminal.send("d");
    ASSERT_TRUE(terminal.wait_for_text(24, 1, "row 25")) << terminal.screen_text();
    EXPECT_EQ(terminal.row_text(1, 1, 6), "row 02");
    EXPECT_EQ(terminal.row_text(23, 1, 6), "row 24");
    EXPECT_TRUE(terminal.wait_for_text(1, 79, "\u25B21")) << terminal.screen_text();
    EXPECT_EQ(terminal.row_text(24, 79, 2), "ab");
    EXPECT_TRUE(terminal.wait_until([&] { return terminal.cursor_row() == 24; }));
    // Only the new row is drawn whole, and the cells the markers left or came to: every other
    // row came by the scroll, far from a repaint's 1,900 bytes.
    const std::string& shift = terminal.output();
    EXPECT_NE(shift.find("row 25"), std::string::npos) << testing::PrintToString(shift);
    EXPECT_EQ(shift.find("row 0"), std::string::npos) << testing::PrintToString(shift);
    EXPECT_EQ(shift.find("row 1"), std::string::npos) << testing::PrintToString(shift);
    EXPECT_LT(shift.size(), 200U) << testing::PrintToString(shift);

    // A click on the terminal's bottom row is on row 25 of the page.
    terminal.send("\x1b[<0;5;24M");
    terminal.send("\x1b[<0;5;24m");
    EXPECT_TRUE(terminal.wait_for_text(11, 20, "Y192 memory as written")) << terminal.screen_text();

    terminal.send("u");
    ASSERT_TRUE(terminal.wait_for_text(1, 1, "row 01")) << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_for_text(24, 79, "\u25BC1")) << terminal.screen_text();
    terminal.send("\x1b[<0;5;24M");
    terminal.send("\x1b[<0;5;24m");
    EXPECT_TRUE(terminal.wait_for_text(12, 20, "Y184 memory as written")) << terminal.screen_text();
    terminal.send("q");
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 5);
}

// Two rows short still shows a window; three rows short, or a column short, asks for a larger
// window, and a resize to a size that holds a window shows the page again.
TEST(PtyWindow, OnlyTerminalsAtMostTwoRowsShortAndAsWideAsThePageShowAWindow) {
    struct size_case {
        int rows;
        int columns;
        bool refused;
    };
    for (const size_case c : {size_case{23, 80, false}, size_case{22, 80, true},
                              size_case{25, 79, true}, size_case{24, 79, true}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        pty_terminal terminal(c.rows, c.columns);
        terminal.start([] { return run_on_terminal(labelled_rows); }, {{"TERM", "xterm-256color"}});
        if (c.refused) {
            EXPECT_TRUE(terminal.wait_until([&] {
                return terminal.screen_text().find("b800test needs a window of at least 80 "
                                                   "\u00D7 25 characters") != std::string::npos;
            })) << terminal.screen_text();
            terminal.resize(24, 80);
        } else {
            EXPECT_TRUE(terminal.wait_for_text(23, 79, "\u25BC2")) << terminal.screen_text();
        }
        EXPECT_TRUE(terminal.wait_for_text(1, 1, "row 01")) << terminal.screen_text();
        terminal.send("q");
        const int status = terminal.wait_exit();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 5);
    }
}

} // namespace
} // namespace b800::test
