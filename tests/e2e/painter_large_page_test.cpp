// b800paint on a page taller than the screen, in a real terminal: PgDn, Ctrl-End and Ctrl-Home
// as xterm sends them move the view, the wheel with Shift scrolls it, and the status line
// tells the cursor's place on the page and the page's size.
#include <gtest/gtest.h>

#include <string>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

class painter_large_page : public painter_session {
  protected:
    painter_large_page() : painter_session(30) {}

    void open_tall_art() {
        write_tall_art();
        start_with({"--no-intro", "tall.ans"});
        ASSERT_TRUE(terminal_.wait_for_text(1, 1, "row 1 ")) << terminal_.screen_text();
    }

    // The wheel as xterm reports it in SGR mode, with Shift held: 69 down, 68 up.
    void shift_wheel(bool down) {
        terminal_.send(std::string("\x1b[<") + (down ? "69" : "68") + ";10;10M");
    }
};

TEST_F(painter_large_page, the_keys_and_the_wheel_scroll_a_tall_page) {
    ASSERT_NO_FATAL_FAILURE(open_tall_art());
    ASSERT_TRUE(terminal_.wait_for_text(26, 1, " tall.ans")) << terminal_.row_text(26);
    EXPECT_NE(terminal_.row_text(26).find("1,1 80x600"), std::string::npos)
        << terminal_.row_text(26);

    keys({"\x1b[6~"}); // PgDn: a screen down, the cursor with it
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "row 26 ")) << terminal_.screen_text();
    EXPECT_TRUE(terminal_.wait_until([&] {
        return terminal_.row_text(26).find("1,26 80x600") != std::string::npos;
    })) << terminal_.row_text(26);

    keys({"\x1b[1;5F"}); // Ctrl-End: the last row at the bottom, the indicator over its first cell
    ASSERT_TRUE(terminal_.wait_for_text(25, 2, "ow 600 ")) << terminal_.screen_text();
    EXPECT_TRUE(terminal_.wait_until(
        [&] { return terminal_.cursor_col() == 80 && terminal_.cursor_row() == 25; }));

    keys({"\x1b[1;5H"}); // Ctrl-Home
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "row 1 ")) << terminal_.screen_text();

    shift_wheel(true); // three rows a step
    shift_wheel(true);
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "row 7 ")) << terminal_.screen_text();
    shift_wheel(false);
    ASSERT_TRUE(terminal_.wait_for_text(1, 1, "row 4 ")) << terminal_.screen_text();

    ASSERT_NO_FATAL_FAILURE(quit_without_saving());
    expect_exit(0);
}

} // namespace
} // namespace b800::test
