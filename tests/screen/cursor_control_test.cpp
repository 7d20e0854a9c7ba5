/*
 * Checks scrolling, clearing, cursor movement, cursor shapes and colour and mode queries on the
 * emulated display. Two cursors are compared throughout: the one recorded in the window structure,
 * which may lie outside the screen, and the hardware cursor, which is clamped to it. Most tests
 * start from a pattern where the letter tells the row and the attribute tells the column, so a
 * moved cell shows where it came from.
 */
#include <string>

#include "screen_fixture.h"

namespace b800::test {
namespace {

class cursor_control : public screen_test {
  protected:
    void SetUp() override {
        screen_test::SetUp();
        // Start-up leaves the bright normal attribute 0Fh here. A different value lets the tests
        // tell cells blanked with the window's attribute from cells blanked with scr.current.
        w[0].attribute = 0x07;
        fill_pattern();
    }
};

TEST_F(cursor_control, scroll_up_moves_rows_and_the_recorded_cursor) {
    gotoxy(5, 10);
    scroll_up(1);
    EXPECT_EQ(char_at(1, 1), 'B');
    EXPECT_EQ(char_at(80, 24), 'Y');
    EXPECT_EQ(attr_at(7, 24), 7); // attributes move with the characters
    EXPECT_EQ(row_text(25), std::string(80, ' '));
    // The pattern had attribute 80 (50h) in this column, so 07h must come from the blank fill.
    EXPECT_EQ(attr_at(80, 25), 0x07);
    EXPECT_EQ(w[0].y, 9);
    EXPECT_EQ(hardware_cursor().row, 9);

    // From row 1 the recorded row goes down to 0 and is kept so, while the hardware cursor stays
    // on row 1.
    gotoxy(5, 1);
    scroll_up(1);
    EXPECT_EQ(w[0].y, 0);
    EXPECT_EQ(hardware_cursor().row, 1);
}

TEST_F(cursor_control, scrolling_by_the_height_or_more_blanks_all_and_homes) {
    gotoxy(9, 9);
    // Thirty rows is more than the 25 there are, so nothing is left to move.
    scroll_up(30);
    for (int r = 1; r <= 25; ++r) {
        ASSERT_EQ(row_text(r), std::string(80, ' '));
    }
    EXPECT_EQ(w[0].x, 1);
    EXPECT_EQ(w[0].y, 1);

    fill_pattern();
    gotoxy(9, 9);
    cls();
    EXPECT_EQ(row_text(13), std::string(80, ' '));
    EXPECT_EQ(hardware_cursor().col, 1);
    EXPECT_EQ(hardware_cursor().row, 1);
}

TEST_F(cursor_control, scroll_down_moves_rows_down) {
    gotoxy(5, 10);
    scroll_down(1);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    EXPECT_EQ(char_at(1, 2), 'A');
    EXPECT_EQ(char_at(1, 25), 'X');
    EXPECT_EQ(w[0].y, 11);

    fill_pattern();
    gotoxy(5, 2);
    // Row 1 lands on row 4, and row 22, the letter V, lands on row 25; the three rows above are
    // blanked.
    scroll_down(3);
    EXPECT_EQ(row_text(3), std::string(80, ' '));
    EXPECT_EQ(char_at(1, 4), 'A');
    EXPECT_EQ(char_at(1, 25), 'V');
    EXPECT_EQ(w[0].x, 5);
    EXPECT_EQ(w[0].y, 25);
}

TEST_F(cursor_control, scrolling_by_less_than_a_row_does_nothing) {
    gotoxy(4, 4);
    scroll_up(0);
    scroll_down(-2);
    EXPECT_EQ(char_at(1, 1), 'A');
    EXPECT_EQ(char_at(1, 25), 'Y');
    EXPECT_EQ(w[0].y, 4);
}

TEST_F(cursor_control, scrolling_a_window_region_leaves_the_rest) {
    // Columns 30 and 51 and row 16 lie just outside this region, so the checks on them catch a
    // scroll that is one cell too wide or too tall.
    set_region(31, 6, 50, 15, 0x4F);
    scroll_up(1);
    EXPECT_EQ(char_at(31, 6), 'G'); // row 7 moved up
    EXPECT_EQ(char_at(30, 6), 'F'); // outside: untouched
    EXPECT_EQ(char_at(51, 6), 'F');
    EXPECT_EQ(char_at(40, 15), ' ');
    EXPECT_EQ(attr_at(40, 15), 0x4F); // the window's own fill attribute
    EXPECT_EQ(char_at(40, 16), 'P');
}

TEST_F(cursor_control, ceol_clears_to_the_right_margin_in_the_window_attribute) {
    // Differs from the window's 07h, so the check on the cleared cell shows which of the two ceol
    // uses.
    scr.current = 0x1E;
    ceol(75, 3);
    EXPECT_EQ(row_text(3, 74, 7), "C      ");
    EXPECT_EQ(attr_at(75, 3), 0x07);
    EXPECT_EQ(scr.current, 0x1E);
    // A column past the right margin or a row below the region clears nothing; in particular
    // column 81 does not wrap to row 4.
    ceol(81, 3);
    ceol(1, 26);
    EXPECT_EQ(char_at(74, 3), 'C');
    EXPECT_EQ(char_at(1, 4), 'D');
    // From a column left of the region it clears that row only.
    ceol(0, 5);
    EXPECT_EQ(row_text(5), std::string(80, ' '));
    EXPECT_EQ(char_at(1, 6), 'F');
}

TEST_F(cursor_control, gotoxy_records_as_passed_and_clamps_the_hardware_cursor) {
    gotoxy(90, 40);
    EXPECT_EQ(w[0].x, 90);
    EXPECT_EQ(w[0].y, 40);
    EXPECT_EQ(hardware_cursor().col, 80);
    EXPECT_EQ(hardware_cursor().row, 25);

    scr.update = 0;
    gotoxy(3, 3);
    EXPECT_EQ(w[0].x, 3);
    EXPECT_EQ(hardware_cursor().col, 80);
    set_cursor(0, 7);
    EXPECT_EQ(w[0].start, 0);
    EXPECT_EQ(hardware_cursor().start, 6);
}

TEST_F(cursor_control, wherexy_is_relative_to_the_region) {
    set_region(31, 6, 50, 15);
    // Region coordinates are 1-based, so column 4 is 31 + 4 − 1 = 34 and row 2 is 6 + 2 − 1 = 7 on
    // the display.
    gotoxy(4, 2);
    int x = 0;
    int y = 0;
    wherexy(&x, &y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(hardware_cursor().col, 34);
    EXPECT_EQ(hardware_cursor().row, 7);
}

TEST_F(cursor_control, readxy_reads_the_cell_under_the_cursor) {
    gotoxy(7, 3);
    char ch = 0;
    char attr = 0;
    readxy(&ch, &attr);
    EXPECT_EQ(ch, 'C');
    EXPECT_EQ(attr, 7);
}

struct shape_case {
    int mode;
    int size;
    int start;
    int end;
};

class cursor_shapes : public ::testing::TestWithParam<shape_case> {};

// start_mode is the mode the machine is found in, and init_qwrite may replace it before cursor
// runs. The recorded shape and the hardware shape must agree afterwards.
TEST_P(cursor_shapes, size_gives_the_modes_shape) {
    const auto c = GetParam();
    fresh_machine({.adapter = pc::adapter_kind::vga, .start_mode = c.mode});
    init_qwrite();
    // This shape matches none of the defined results in the table, so finding it again proves that
    // cursor changed nothing.
    set_cursor(3, 4);
    cursor(c.size);
    EXPECT_EQ(hardware_cursor().start, c.start);
    EXPECT_EQ(hardware_cursor().end, c.end);
    EXPECT_EQ(w[0].start, c.start);
    EXPECT_EQ(w[0].end, c.end);
}

INSTANTIATE_TEST_SUITE_P(table, cursor_shapes,
                         ::testing::Values(shape_case{3, 0, 16, 0}, shape_case{3, 1, 6, 7},
                                           shape_case{3, 2, 0, 7}, shape_case{2, 1, 6, 7},
                                           shape_case{7, 0, 16, 0}, shape_case{7, 1, 11, 12},
                                           shape_case{7, 2, 0, 14},
                                           // Undefined sizes and modes keep the shape.
                                           shape_case{3, 3, 3, 4}, shape_case{3, -1, 3, 4},
                                           shape_case{4, 1, 3, 4}));

TEST_F(cursor_control, display_cursor_restores_the_recorded_cursor) {
    // The fields are written directly, which moves nothing on the hardware, so what is read below
    // comes from display_cursor.
    w[0].x = 12;
    w[0].y = 7;
    w[0].start = 0;
    w[0].end = 7;
    display_cursor();
    EXPECT_EQ(hardware_cursor().col, 12);
    EXPECT_EQ(hardware_cursor().row, 7);
    EXPECT_EQ(hardware_cursor().start, 0);
}

TEST_F(cursor_control, colours_split_into_foreground_and_background) {
    int fore = 0;
    int back = 0;
    what_color(0x1E, &fore, &back);
    EXPECT_EQ(fore, 14);
    EXPECT_EQ(back, 1);
    // The background takes the whole high nibble, so bit 7 counts as part of the colour and gives
    // 15, not 7 with blinking.
    what_color(0xF0, &fore, &back);
    EXPECT_EQ(fore, 0);
    EXPECT_EQ(back, 15);
    scr.current = 0x4A;
    read_color(&fore, &back);
    EXPECT_EQ(fore, 10);
    EXPECT_EQ(back, 4);
}

TEST_F(cursor_control, mode_queries_follow_set_mode) {
    set_mode(7);
    int mode = 0;
    // Starts at an impossible page, so the 0 below shows that what_mode wrote it.
    int page = -1;
    what_mode(&mode, &page);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(scr.mode, 7);
}

} // namespace
} // namespace b800::test
