/*
 * Checks how raising and inserting change the stack order, the display, the save buffers and the
 * cursor. The tests start from three overlapping windows, change the order by handle, and compare
 * the handles from bottom to top with the cells that should now be visible. Requests that cannot
 * be met must leave the order and the display untouched.
 */
#include "window_fixture.h"

namespace b800::test {
namespace {

// With frames, window 1 spans columns 4 to 35 and rows 4 to 15, window 2 columns 19 to 50 and rows
// 7 to 16; window 3 has no frame and spans columns 30 to 49 and rows 3 to 17.
class stacking : public window_test {
  protected:
    // Three overlapping windows, the third active: 1 is partly covered by 2 and 3.
    void open_three() {
        open_framed(5, 5, 30, 10, 0x1F);
        win_print(1, 1, 1, "one");
        // Moves window 1's cursor away from the end of its text, so a later raise shows whether
        // this position was recorded.
        gotoxy(7, 3);
        open_framed(20, 8, 30, 8, 0x2F);
        win_print(2, 1, 1, "two");
        open_plain(30, 3, 20, 15, 0x3F);
        win_print(3, 1, 1, "three");
    }
};

TEST_F(stacking, raising_a_covered_window_shows_it_whole_and_saves_the_old_top) {
    open_three();
    const auto before = take_screen();
    scr.current = 0x5A;
    win_pop_top(1);
    EXPECT_EQ(stack_handles(), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(scr.active, 1);
    EXPECT_EQ(active_region(), margins_of(1));
    EXPECT_EQ(scr.current, 0x5A);
    EXPECT_EQ(w[1].buffer, nullptr);
    EXPECT_NE(w[3].buffer, nullptr);
    // Window 1 whole, frame included; every other cell as before.
    EXPECT_EQ(row_text(5, 5, 3), "one");
    EXPECT_EQ(char_at(4, 4), 0xDA);
    EXPECT_EQ(char_at(35, 15), 0xD9);
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            if (c >= 4 && c <= 35 && r >= 4 && r <= 15) {
                continue;
            }
            // The index is that of the character byte, so the attributes outside the window are
            // not compared.
            const int i = ((r - 1) * 80 + c - 1) * 2;
            ASSERT_EQ(take_screen()[i], before[i]) << "column " << c << " row " << r;
        }
    }
    const auto hw = hardware_cursor();
    EXPECT_EQ(hw.col, 5 + 7 - 1);
    EXPECT_EQ(hw.row, 5 + 3 - 1);
    // The old top comes back as it was.
    win_pop_top(3);
    EXPECT_EQ(row_text(3, 30, 5), "three");
}

TEST_F(stacking, raising_the_active_window_the_full_screen_or_a_closed_handle_changes_nothing) {
    open_three();
    const auto screen = take_screen();
    const auto held = blocks_held();
    for (int handle : {3, 0, 7, -1, 16}) {
        win_pop_top(handle);
        EXPECT_EQ(take_screen(), screen) << handle;
        EXPECT_EQ(stack_handles(), (std::vector<int>{0, 1, 2, 3})) << handle;
        EXPECT_EQ(blocks_held(), held) << handle;
    }
}

TEST_F(stacking, raising_without_a_save_buffer_changes_nothing) {
    open_three();
    const auto screen = take_screen();
    // The one failing allocation is the save buffer for window 3, which therefore stays on top
    // without one.
    pc::heap_fail_next(1);
    win_pop_top(1);
    EXPECT_EQ(take_screen(), screen);
    EXPECT_EQ(stack_handles(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(w[3].buffer, nullptr);
}

TEST_F(stacking, insert_moves_a_window_down_and_the_others_up) {
    open_three();
    open_plain(60, 20, 10, 3, 0x4F);
    win_insert(3, 1);
    EXPECT_EQ(stack_handles(), (std::vector<int>{0, 3, 1, 2, 4}));
    EXPECT_EQ(scr.active, 4);
    // Window 3 now lies under 1 and 2 and shows only where they leave it.
    EXPECT_EQ(attr_at(32, 5), 0x1F);
    EXPECT_EQ(attr_at(35, 10), 0x2F);
    EXPECT_EQ(row_text(3, 30, 5), "three");
    EXPECT_EQ(attr_at(45, 17), 0x3F);
}

TEST_F(stacking, inserting_the_active_window_down_hands_the_top_to_the_next) {
    open_three();
    gotoxy(2, 2);
    win_insert(3, 1);
    EXPECT_EQ(stack_handles(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(scr.active, 2);
    EXPECT_EQ(active_region(), margins_of(2));
    EXPECT_EQ(w[2].buffer, nullptr);
    EXPECT_NE(w[3].buffer, nullptr);
    const auto hw = hardware_cursor();
    EXPECT_EQ(hw.col, 20 + 4 - 1); // behind "two"
    EXPECT_EQ(hw.row, 8);
    // The full screen and windows 3 and 1 are covered, which makes three blocks.
    EXPECT_EQ(blocks_held(), 3);
    // Output goes into the new top, and window 3 kept its cursor in its entry.
    EXPECT_EQ(w[3].x, 2);
    EXPECT_EQ(w[3].y, 2);
}

TEST_F(stacking, insert_at_the_top_is_raising_and_odd_requests_are_ignored) {
    open_three();
    win_insert(1, scr.ptr);
    EXPECT_EQ(stack_handles(), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(scr.active, 1);
    const auto screen = take_screen();
    struct request {
        int handle, position;
    };
    // In order: the full screen's position, one past the top, a negative position, the full screen
    // itself, a window already in place, a closed handle and a negative handle.
    for (auto [handle, position] : {request{2, 0}, request{2, 4}, request{2, -1}, request{0, 1},
                                    request{2, 1}, request{9, 2}, request{-3, 1}}) {
        win_insert(handle, position);
        EXPECT_EQ(stack_handles(), (std::vector<int>{0, 2, 3, 1})) << handle << "@" << position;
        EXPECT_EQ(take_screen(), screen) << handle << "@" << position;
    }
}

} // namespace
} // namespace b800::test
