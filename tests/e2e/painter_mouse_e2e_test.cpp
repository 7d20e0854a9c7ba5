// b800paint with the mouse as xterm reports it: a click through each start image, a drag that
// draws, a block marked by Shift and the arrows and cut, and reporting off at the end.
#include <gtest/gtest.h>

#include <string>

#include "e2e/painter_session.h"

namespace b800::test {
namespace {

class painter_mouse : public painter_session {
  protected:
    void sgr(int button, int col, int row, char final_byte) {
        terminal_.send("\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" +
                       std::to_string(row) + final_byte);
    }
};

TEST_F(painter_mouse, clicks_start_it_a_drag_draws_and_a_block_is_cut) {
    start();
    ASSERT_TRUE(wait_for_image("intro.scn")) << terminal_.screen_text();
    ASSERT_TRUE(terminal_.wait_for_output("\x1b[?1006h"));
    sgr(0, 40, 12, 'M');
    sgr(0, 40, 12, 'm');
    ASSERT_TRUE(wait_for_image("disclaim.scn")) << terminal_.screen_text();
    sgr(0, 40, 12, 'M');
    sgr(0, 40, 12, 'm');
    ASSERT_TRUE(terminal_.wait_for_text(25, 1, "⌐")) << terminal_.screen_text();

    // A drag from (5, 3) to (9, 3) draws ⌐ along the way; the cursor follows.
    sgr(0, 5, 3, 'M');
    for (int col = 6; col <= 9; ++col) {
        sgr(32, col, 3, 'M');
    }
    sgr(0, 9, 3, 'm');
    ASSERT_TRUE(terminal_.wait_for_text(3, 5, "⌐⌐⌐⌐⌐")) << terminal_.screen_text();
    EXPECT_TRUE(terminal_.wait_until(
        [&] { return terminal_.cursor_col() == 9 && terminal_.cursor_row() == 3; }));

    // Shift-Left twice marks (7, 3) to (9, 3); Ctrl-X cuts it.
    keys({"\x1b[1;2D", "\x1b[1;2D", "\x18"});
    ASSERT_TRUE(terminal_.wait_for_text(3, 5, "⌐⌐   ")) << terminal_.screen_text();
    keys({xterm::esc}); // unmarks the block
    terminal_.clear_output();
    leave_without_saving();
    expect_exit(0);
    EXPECT_NE(terminal_.output().find("\x1b[?1000l"), std::string::npos);
}

} // namespace
} // namespace b800::test
