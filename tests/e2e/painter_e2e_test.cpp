// b800paint end to end: its keys as xterm sends them, and its screen as the terminal shows it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

using painter = painter_session;

TEST_F(painter, StartImagesThenTheEditor) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    EXPECT_EQ(terminal_.cursor_col(), 1);
    EXPECT_EQ(terminal_.cursor_row(), 1);
    EXPECT_TRUE(terminal_.cursor_visible());
    // The indicator in the editor's first colours, light grey on black.
    EXPECT_EQ(terminal_.cell(1, 25).fg, fixed_palette[7]);
    EXPECT_EQ(terminal_.cell(1, 25).bg, fixed_palette[0]);
    keys({xterm::esc});
    expect_exit(0);
}

TEST_F(painter, BoxDrawnWithTheAltKeys) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    for (int i = 0; i < 9; ++i) {
        keys({xterm::right});
    }
    keys({xterm::down, xterm::down, xterm::down, xterm::down});
    // Alt-Q W W E D C X X Z A as xterm sends them with meta-sends-escape.
    keys({"\x1bq", "\x1bw", "\x1bw",
          "\x1b"
          "e",
          "\x1b"
          "d",
          "\x1b"
          "c",
          "\x1bx", "\x1bx", "\x1bz",
          "\x1b"
          "a"});
    ASSERT_TRUE(terminal_.wait_for_text(6, 10, "│  │")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(5, 10, 4), "┌──┐");
    EXPECT_EQ(terminal_.row_text(7, 10, 4), "└──┘");
    EXPECT_EQ(terminal_.row_text(5, 1, 9), std::string(9, ' '));
    EXPECT_TRUE(terminal_.wait_until(
        [&] { return terminal_.cursor_col() == 10 && terminal_.cursor_row() == 5; }));
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter, InsertModeShiftsTheRow) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({xterm::down, xterm::down, "abcdef", xterm::home, xterm::ins, "X"});
    ASSERT_TRUE(terminal_.wait_for_text(3, 1, "Xabcdef ")) << terminal_.row_text(3);
    EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.cursor_col() == 2; }));
    // Backspace in insert mode pulls the rest of the row back over the X.
    keys({xterm::backspace});
    ASSERT_TRUE(terminal_.wait_for_text(3, 1, "abcdef  ")) << terminal_.row_text(3);
    EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.cursor_col() == 1; }));
    // Ins again: overwrite.
    keys({xterm::ins, "Z"});
    ASSERT_TRUE(terminal_.wait_for_text(3, 1, "Zbcdef  ")) << terminal_.row_text(3);
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter, ColourKeys) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    // F5: foreground 7 → 8 (dark grey); F6: background 0 → 1 (blue).
    keys({xterm::f5, xterm::f6, "C"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "C"));
    EXPECT_EQ(terminal_.cell(1, 1).fg, fixed_palette[8]);
    EXPECT_EQ(terminal_.cell(1, 1).bg, fixed_palette[1]);
    // Shift-F5 twice: 8 → 6, brown, never yellow.
    keys({xterm::shift_f5, xterm::shift_f5, "D"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 2, "D"));
    EXPECT_EQ(terminal_.cell(2, 1).fg, fixed_palette[6]);
    EXPECT_EQ(terminal_.cell(2, 1).bg, fixed_palette[1]);
    // The indicator shows the selected colours; F7 steps the graphics character, F8 places it.
    keys({xterm::f7, xterm::f8});
    ASSERT_TRUE(terminal_.wait_for_text(1, 3, "¬")) << terminal_.row_text(1);
    EXPECT_TRUE(terminal_.wait_for_text(25, 1, "¬"));
    EXPECT_EQ(terminal_.cell(1, 25).fg, fixed_palette[6]);
    EXPECT_EQ(terminal_.cell(1, 25).bg, fixed_palette[1]);
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter, F9ClearsThePage) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({xterm::down, "hello", xterm::f9});
    ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(2) == blank_row; }))
        << terminal_.screen_text();
    EXPECT_TRUE(terminal_.wait_for_text(25, 1, "⌐"));
    // The cursor goes back where it was.
    EXPECT_TRUE(terminal_.wait_until(
        [&] { return terminal_.cursor_col() == 6 && terminal_.cursor_row() == 2; }));
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter, ResizeBelowAndBackAbove80By25) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({"before"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "before"));
    terminal_.resize(24, 79);
    ASSERT_TRUE(terminal_.wait_until([&] {
        return terminal_.screen_text().find("at least 80 \u00D7 25") != std::string::npos;
    })) << terminal_.screen_text();
    // Keys typed while the message shows are dropped: they would change the page unseen.
    keys({" lost"});
    terminal_.pump(std::chrono::milliseconds(100));
    terminal_.resize(25, 80);
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "before ")) << terminal_.screen_text();
    keys({" after"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "before after ")) << terminal_.screen_text();
    EXPECT_EQ(terminal_.row_text(25, 1, 1), "⌐");
    leave_without_saving();
    expect_exit(0);
}

TEST_F(painter, EscEndsWithTheTerminalRestored) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    EXPECT_NE(terminal_.output().find("\x1b[?1036h"), std::string::npos);
    keys({"text"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "text"));
    terminal_.clear_output();
    leave_without_saving();
    expect_exit(0);
    const std::string& out = terminal_.output();
    for (const char* reset : {"\x1b[?1036l", "\x1b[?25h", "\x1b[?1l\x1b>", "\x1b[?1049l"}) {
        EXPECT_NE(out.find(reset), std::string::npos)
            << ::testing::PrintToString(reset) << " in " << ::testing::PrintToString(out);
    }
    EXPECT_FALSE(terminal_.alternate_screen());
}

TEST_F(painter, CtrlZUndoesAndCtrlYRedoes) {
    ASSERT_NO_FATAL_FAILURE(open_editor());
    keys({"ab"});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "ab"));
    keys({xterm::ctrl_z});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "a ")) << terminal_.row_text(1);
    EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.cursor_col() == 2; }));
    keys({xterm::ctrl_z});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "  ")) << terminal_.row_text(1);
    keys({xterm::ctrl_y});
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "a ")) << terminal_.row_text(1);
    leave_without_saving();
    expect_exit(0);
}

} // namespace
} // namespace b800::test
