// The painter's status line below the page, as the terminal shows it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

// Checks the row under the 25-row page, as a pseudo-terminal shows it: with 30 rows the painter
// has a status line on row 26, with 25 rows it has none. Each test goes through open_editor, sends
// keys and compares cells or text. Each also types at least one character, because
// leave_without_saving waits for the save question that a painted page brings up.
class painter_on_30_rows : public painter_session {
  protected:
    painter_on_30_rows() : painter_session(30) {}
};

using painter_on_25_rows = painter_session;

TEST_F(painter_on_30_rows, StatusLineBelowThePage) {
    // A fatal assertion inside open_editor returns only from that helper; the macro ends the test
    // body too.
    ASSERT_NO_FATAL_FAILURE(open_editor());
    ASSERT_TRUE(terminal_.wait_until([&] {
        return terminal_.row_text(26).find("F1Help") != std::string::npos;
    })) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(26, 1, 39), " new page       1,1 80x25 A 7/0   OVR ⌐");
    EXPECT_EQ(terminal_.cell(2, 26).bg, fixed_palette[7]);
    EXPECT_EQ(terminal_.row_text(25, 1, 1), "⌐"); // the page keeps its 25 rows
    for (int row = 27; row <= 30; ++row) {
        EXPECT_EQ(terminal_.row_text(row), blank_row) << row;
    }
    // Insert turns OVR into INS, x sets the * and moves the cursor from 1,1 to 2,1, and F6 steps
    // the background from 0 to 1, so 7/0 becomes 7/1.
    keys({xterm::ins, "x", xterm::f6});
    ASSERT_TRUE(terminal_.wait_for_text(26, 1, " new page    *  2,1 80x25 A 7/1   INS"))
        << terminal_.row_text(26);
    EXPECT_EQ(terminal_.cell(27, 26).bg, fixed_palette[1]); // the sample in the chosen colours
    // A terminal cut to 25 rows loses the line; grown again, it is back.
    terminal_.resize(25, 80);
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "x")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.screen_text().find("F1Help"), std::string::npos);
    terminal_.resize(30, 80);
    ASSERT_TRUE(terminal_.wait_for_text(26, 1, " new page    *")) << terminal_.screen_text();
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter_on_25_rows, NoStatusLine) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({"x"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "x"));
    // Absence cannot be waited for, so the output settles before the search.
    terminal_.settle();
    EXPECT_EQ(terminal_.screen_text().find("F1Help"), std::string::npos);
    EXPECT_EQ(terminal_.row_text(25, 1, 1), "⌐");
    EXPECT_EQ(terminal_.row_text(25, 2), std::string(79, ' '));
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter_on_30_rows, AltBShowsBit7AsBrightBackgrounds) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    // Background 9 (bit 7 and light blue), then a character in it.
    for (int i = 0; i < 9; ++i) {
        // From background 0, nine steps give 9 = 8 + 1.
        keys({xterm::f6});
    }
    keys({"x"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "x"));
    ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.cell(1, 1).blink; }));
    // While bit 7 means blink, only the low three bits pick the background: 9 & 7 = 1.
    EXPECT_EQ(terminal_.cell(1, 1).bg, fixed_palette[1]);
    EXPECT_EQ(terminal_.row_text(26, 47, 6), "Blink ");
    // The literal is split because b is a hex digit and would be read as part of the \x1b escape.
    keys({"\x1b"
          "b"}); // Alt-B
    ASSERT_TRUE(terminal_.wait_until([&] { return !terminal_.cell(1, 1).blink; }));
    // Now all four bits count, so the same cell shows entry 9.
    EXPECT_EQ(terminal_.cell(1, 1).bg, fixed_palette[9]);
    EXPECT_TRUE(terminal_.wait_for_text(26, 47, "Bright"));
    keys({"\x1b"
          "b"});
    ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.cell(1, 1).blink; }));
    EXPECT_EQ(terminal_.cell(1, 1).bg, fixed_palette[1]);
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter_on_25_rows, F1ShowsTheHelpAndTheFacts) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({"ab", xterm::f1});
    ASSERT_TRUE(terminal_.wait_until([&] {
        return terminal_.screen_text().find("Moving        the cursor over the page") !=
               std::string::npos;
    })) << terminal_.screen_text();
    // Typing ab modified the page and left the cursor on column 3.
    EXPECT_NE(terminal_.screen_text().find("File: new page, modified"), std::string::npos);
    EXPECT_NE(terminal_.screen_text().find("Column 3, row 1"), std::string::npos);
    keys({xterm::esc});
    // Only row 1 of the page has text, so a blank row 5 shows that the help is gone before the
    // next Esc is sent.
    ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(5) == blank_row; }))
        << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(1, 1, 3), "ab ");
    EXPECT_EQ(terminal_.row_text(24), blank_row);
    leave_without_saving();
    expect_exit(0);
}

} // namespace
} // namespace b800::test
