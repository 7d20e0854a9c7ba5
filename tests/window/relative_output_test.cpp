/*
 * Exercises output addressed to a window by handle while another window covers it. Most tests open
 * a framed window, cover it with a second one, write, clear, scroll or place the cursor in the
 * lower one, and then raise it or delete the upper one to see what was stored. Meanwhile the
 * display, the scr fields and the hardware cursor should stay as they were. Further tests address
 * the active window, the full screen and handles that are not open.
 */
#include "window_fixture.h"

namespace b800::test {
namespace {

// A snapshot for comparing scr before and after a call: output to a covered window must leave the
// buffer, margins and attribute of the active one in place. The cursor is not included and is
// compared separately.
struct scr_fields {
    far_ptr buffer;
    int rows, columns, top, bottom, left, right, page, active, update;
    std::uint8_t current;
    bool operator==(const scr_fields&) const = default;
};
scr_fields scr_now() {
    return {scr.buffer, scr.rows, scr.columns, scr.top,    scr.bottom, scr.left,
            scr.right,  scr.page, scr.active,  scr.update, scr.current};
}

class relative_output : public window_test {
  protected:
    // Window 1 framed, interior columns 11-20, rows 6-8, covered by window 2.
    void open_covered() {
        covered_ = open_framed(11, 6, 10, 3, 0x1F);
        open_plain(1, 1, 40, 12, 0x70);
        // This differs from both windows' fill attributes, so a cell's attribute tells whether it
        // was printed or filled.
        scr.current = 0x4A;
        gotoxy(3, 3);
    }
    int covered_ = 0;
};

TEST_F(relative_output, printing_into_a_covered_framed_window_shows_when_it_comes_up) {
    open_covered();
    const auto screen = take_screen();
    const auto before = scr_now();
    const auto hw = hardware_cursor();
    win_print(covered_, 1, 1, "hello");
    EXPECT_EQ(take_screen(), screen);
    EXPECT_EQ(scr_now(), before);
    EXPECT_EQ(hardware_cursor().col, hw.col);
    EXPECT_EQ(hardware_cursor().row, hw.row);
    EXPECT_EQ(w[covered_].x, 6);
    EXPECT_EQ(w[covered_].y, 1);

    win_pop_top(covered_);
    EXPECT_EQ(row_text(6, 10, 12), "\xB3hello     \xB3");
    EXPECT_EQ(attr_at(11, 6), 0x4A);
    EXPECT_EQ(attr_at(10, 6), 0x4E);
    EXPECT_EQ(row_text(5, 10, 12), std::string("\xDA").append(10, '\xC4').append("\xBF"));
    // The raised window brings its own cursor: x 6 in an interior starting at column 11 is column
    // 16.
    EXPECT_EQ(hardware_cursor().col, 16);
    EXPECT_EQ(hardware_cursor().row, 6);
}

TEST_F(relative_output, long_text_wraps_and_scrolls_inside_the_save_buffer_only) {
    open_covered();
    win_print(covered_, 1, 1, "first line");
    win_print(covered_, 9, 3, "ABCDEFGHIJKLMN"); // scrolls twice: "first line" goes
    win_delete_top();
    EXPECT_EQ(row_text(5, 10, 12), std::string("\xDA").append(10, '\xC4').append("\xBF"));
    EXPECT_EQ(row_text(6, 10, 12), "\xB3        AB\xB3");
    // The literal for the next row is split after \xB3 because a hex escape takes in every hex
    // digit that follows, and C, D, E and F are such digits.
    EXPECT_EQ(row_text(7, 10, 12), "\xB3"
                                   "CDEFGHIJKL\xB3");
    EXPECT_EQ(row_text(8, 10, 12), "\xB3MN        \xB3");
    EXPECT_EQ(row_text(9, 10, 12), std::string("\xC0").append(10, '\xC4').append("\xD9"));
    // Cell 488 of the fixture's background pattern: 488 % 90 is 38, and '!' + 38 is 'G'.
    EXPECT_EQ(char_at(9, 7), '!' + (6 * 80 + 8) % 90); // outside the window
}

TEST_F(relative_output, clearing_a_covered_window_uses_its_fill_attribute) {
    open_covered();
    win_print(covered_, 1, 2, "text");
    EXPECT_EQ(win_what_attt(covered_), 0x1F);
    win_set_attr(covered_, 0x5C);
    EXPECT_EQ(scr.current, 0x4A);
    win_cls(covered_);
    win_print(covered_, 3, 3, "x");
    // The x was printed in 0x4A, so the attribute loop below also proves that the blanking
    // restores the fill attribute 0x5C.
    win_ceol(covered_, 3, 3);    // blanks the x again
    EXPECT_EQ(w[covered_].x, 4); // behind the x: ceol leaves the cursor
    win_delete_top();
    for (int r = 6; r <= 8; ++r) {
        EXPECT_EQ(row_text(r, 11, 10), std::string(10, ' '));
        for (int c = 11; c <= 20; ++c) {
            ASSERT_EQ(attr_at(c, r), 0x5C) << c << "," << r;
        }
    }
    EXPECT_EQ(attr_at(10, 6), 0x4E);
}

TEST_F(relative_output, scrolling_a_covered_window_moves_only_its_interior) {
    open_covered();
    win_print(covered_, 1, 1, "r1");
    win_print(covered_, 1, 2, "r2");
    win_print(covered_, 1, 3, "r3");
    win_scroll_up(covered_, 1);
    // Up by one leaves r2, r3, blank; down by two then leaves blank, blank, r2, and r3 is lost.
    win_scroll_down(covered_, 2);
    win_delete_top();
    EXPECT_EQ(row_text(6, 10, 4), "\xB3   ");
    EXPECT_EQ(row_text(7, 10, 4), "\xB3   ");
    EXPECT_EQ(row_text(8, 10, 4), "\xB3r2 ");
    EXPECT_EQ(char_at(10, 9), 0xC0);
}

TEST_F(relative_output, a_cursor_placed_in_a_covered_window_comes_back_with_it) {
    open_covered();
    win_gotoxy(covered_, 5, 2);
    EXPECT_EQ(w[covered_].x, 5);
    EXPECT_EQ(w[covered_].y, 2);
    EXPECT_EQ(hardware_cursor().col, 3);
    win_pop_top(covered_);
    EXPECT_EQ(hardware_cursor().col, 15);
    EXPECT_EQ(hardware_cursor().row, 7);
}

TEST_F(relative_output, the_active_window_gets_output_at_once) {
    open_covered();
    win_print(scr.active, 2, 2, "now");
    EXPECT_EQ(row_text(2, 2, 3), "now");
    EXPECT_EQ(hardware_cursor().col, 5);
    EXPECT_EQ(hardware_cursor().row, 2);
}

TEST_F(relative_output, the_full_screen_under_windows_takes_output_at_absolute_positions) {
    open_covered();
    // Nothing covers this spot, yet the text stays off the display until a window is deleted and
    // the screen repainted.
    win_print(0, 70, 20, "under");
    win_print(0, 2, 2, "hidden");
    EXPECT_NE(row_text(20, 70, 5), "under");
    EXPECT_EQ(row_text(2, 2, 6), std::string(6, ' ')); // window 2 lies over it
    win_delete_top();
    win_delete_top();
    EXPECT_EQ(row_text(20, 70, 5), "under");
    EXPECT_EQ(row_text(2, 2, 6), "hidden");
}

TEST_F(relative_output, closed_and_out_of_range_handles_get_nothing) {
    open_covered();
    const auto screen = take_screen();
    const auto before = scr_now();
    // 5 and 15 are valid handles that are not open; -1 and 16 lie outside the range.
    for (int handle : {5, 15, -1, 16}) {
        win_print(handle, 1, 1, "lost");
        win_cls(handle);
        win_gotoxy(handle, 2, 2);
        EXPECT_EQ(take_screen(), screen) << handle;
        EXPECT_EQ(scr_now(), before) << handle;
    }
    EXPECT_EQ(win_what_attt(-1), 0);
    win_set_attr(99, 0x11); // ignored, not written beyond the table
}

} // namespace
} // namespace b800::test
