/*
 * Checks the routines that write text straight into the cell buffer: where text wraps and scrolls,
 * which attribute it gets, and where the cursor ends. Positions are relative to the active region,
 * and out-of-range ones are clamped for writing, while the position handed back may lie outside
 * the region. The last tests use a CGA and count writes that would cause snow.
 */
#include <string>

#include "b800/pc/far.h"
#include "b800/pc/video_state_internal.h"
#include "screen_fixture.h"

namespace b800::test {
namespace {

class direct_video : public screen_test {
  protected:
    void SetUp() override {
        screen_test::SetUp();
        // Differs from the start-up attribute and from blank cells, so a check on it shows that
        // the cell was written with scr.current.
        scr.current = 0x1E;
    }
};

// Columns 75 to 80 take six letters and the other four go to row 2, which leaves the cursor in
// column 5.
TEST_F(direct_video, wraps_at_the_right_margin) {
    print(75, 1, "ABCDEFGHIJ");
    EXPECT_EQ(row_text(1, 75, 6), "ABCDEF");
    EXPECT_EQ(row_text(2, 1, 4), "GHIJ");
    EXPECT_EQ(attr_at(80, 1), 0x1E);
    EXPECT_EQ(attr_at(4, 2), 0x1E);
    EXPECT_EQ(hardware_cursor().col, 5);
    EXPECT_EQ(hardware_cursor().row, 2);
}

// A start position and text, with the position expected behind the text.
struct position_case {
    int x, y;
    const char* text;
    int out_x, out_y;
};

class dma_positions : public direct_video, public ::testing::WithParamInterface<position_case> {};

TEST_P(dma_positions, returns_the_position_behind_the_text) {
    auto c = GetParam();
    int x = c.x;
    int y = c.y;
    // dma_print takes the position by address and overwrites it with the place where more text
    // would continue.
    dma_print(&x, &y, c.text);
    EXPECT_EQ(x, c.out_x);
    EXPECT_EQ(y, c.out_y);
}

// From (81, 3), A goes into column 80 and B wraps, so the result is (2, 4). From (80, 25) the
// result stays at column 81, since wrapping there would need a scroll. From (0, 0) the result is
// (1, 0): it is counted from the position as passed, not from the clamped cell.
INSTANTIATE_TEST_SUITE_P(
    table, dma_positions,
    ::testing::Values(position_case{81, 3, "AB", 2, 4}, position_case{80, 10, "X", 1, 11},
                      position_case{80, 25, "X", 81, 25}, position_case{0, 0, "X", 1, 0},
                      position_case{1, 1, "", 1, 1}, position_case{75, 1, "ABCDEFGHIJ", 5, 2}));

TEST_F(direct_video, position_beyond_the_right_margin_writes_in_the_last_column) {
    print(81, 3, "AB");
    EXPECT_EQ(char_at(80, 3), 'A');
    EXPECT_EQ(char_at(1, 4), 'B');
    EXPECT_EQ(hardware_cursor().col, 2);
    EXPECT_EQ(hardware_cursor().row, 4);
}

TEST_F(direct_video, last_column_of_the_last_row_keeps_the_cursor_in_column_80) {
    printchr(80, 25, 'X');
    EXPECT_EQ(char_at(80, 25), 'X');
    // Column 81 marks a wrap that is still pending: filling the last cell does not scroll by
    // itself.
    EXPECT_EQ(w[0].x, 81);
    EXPECT_EQ(hardware_cursor().col, 80);
    EXPECT_EQ(hardware_cursor().row, 25);
}

// The first 80 characters fill row 25, and the 81st forces a scroll that carries them to row 24.
// The returned row is 26, because it counts the wrap and does not take the scroll back off.
TEST_F(direct_video, long_text_on_the_last_row_scrolls) {
    fill_pattern();
    std::string text(80, 'a');
    text += std::string(20, 'b');
    int x = 1;
    int y = 25;
    dma_print(&x, &y, text.c_str());
    EXPECT_EQ(x, 21);
    EXPECT_EQ(y, 26);
    EXPECT_EQ(row_text(24), std::string(80, 'a'));
    EXPECT_EQ(row_text(25, 1, 20), std::string(20, 'b'));
    EXPECT_EQ(row_text(25, 21, 60), std::string(60, ' '));
    EXPECT_EQ(char_at(1, 1), 'B'); // the old row 2 moved up
}

TEST_F(direct_video, row_below_the_region_scrolls_first) {
    fill_pattern();
    // Row 30 is five rows too low, yet the screen scrolls by one row only: B is now on top and the
    // old last row, Y, is on row 24.
    print(5, 30, "X");
    EXPECT_EQ(char_at(5, 25), 'X');
    EXPECT_EQ(char_at(5, 24), 'Y');
    EXPECT_EQ(char_at(1, 1), 'B');
}

TEST_F(direct_video, low_positions_clamp_to_the_first_cell) {
    print(0, 0, "X");
    EXPECT_EQ(char_at(1, 1), 'X');
}

TEST_F(direct_video, empty_text_writes_nothing_and_places_the_cursor) {
    fill_pattern();
    // Both calls leave the cells as they were, but each still moves the cursor, so it ends where
    // the second one put it.
    print(7, 9, "");
    printchr(3, 4, '\0');
    EXPECT_EQ(char_at(7, 9), 'I');
    EXPECT_EQ(char_at(3, 4), 'D');
    EXPECT_EQ(hardware_cursor().col, 3);
    EXPECT_EQ(hardware_cursor().row, 4);
}

TEST_F(direct_video, attributes_zero_bold_caps_and_control_characters) {
    // Attribute 0 is used as it is and does not stand for a default.
    scr.current = 0x00;
    print(1, 1, "z");
    EXPECT_EQ(char_at(1, 1), 'z');
    EXPECT_EQ(attr_at(1, 1), 0x00);

    scr.current = 0x17;
    scr.bold_caps = 1;
    print(1, 2, "Ab");
    // The capital gets the intensity bit, 17h | 08h = 1Fh, while the small letter next to it keeps
    // 17h.
    EXPECT_EQ(attr_at(1, 2), 0x1F);
    EXPECT_EQ(attr_at(2, 2), 0x17);

    scr.bold_caps = 0;
    // Carriage return and line feed are stored as characters and take a cell each; the blank on
    // row 4 shows that the line feed did not move down.
    print(1, 3, "\r\n\xDB");
    EXPECT_EQ(char_at(1, 3), 0x0D);
    EXPECT_EQ(char_at(2, 3), 0x0A);
    EXPECT_EQ(char_at(3, 3), 0xDB);
    EXPECT_EQ(char_at(1, 4), 0x20);
}

TEST_F(direct_video, wraps_inside_a_window_region) {
    set_region(31, 6, 50, 15);
    // Column 15 of the region is display column 45, so six digits fit up to column 50 and the rest
    // continue at column 31.
    print(15, 1, "0123456789");
    EXPECT_EQ(row_text(6, 45, 6), "012345");
    EXPECT_EQ(row_text(7, 31, 4), "6789");
    EXPECT_EQ(char_at(51, 6), 0x20);
}

TEST_F(direct_video, dma_read_stops_at_the_right_margin) {
    print(71, 1, "0123456789");
    char text[16];
    // Ten characters are asked for, but columns 78 to 80 hold three. The text is terminated there,
    // and also when the length is 0, so the caller's array needs room for the terminator.
    dma_read(78, 1, text, 10);
    EXPECT_STREQ(text, "789");
    dma_read(71, 1, text, 0);
    EXPECT_STREQ(text, "");
    // A column left of the region reads from its first column, never past the margin.
    set_region(31, 6, 40, 6);
    print(1, 1, "abcdefghij");
    char wide[32];
    dma_read(-5, 1, wide, 30);
    EXPECT_STREQ(wide, "abcdefghij");
}

TEST_F(direct_video, hilight_recolours_and_restores_current_and_cursor) {
    print(10, 2, "hello world");
    // Moves the cursor away from where print left it, so that a hilight that disturbed it would
    // show.
    gotoxy(40, 20);
    hilight(10, 2, 5, 0x70);
    EXPECT_EQ(row_text(2, 10, 11), "hello world");
    for (int c = 10; c < 15; ++c) {
        EXPECT_EQ(attr_at(c, 2), 0x70);
    }
    EXPECT_EQ(attr_at(15, 2), 0x1E);
    EXPECT_EQ(scr.current, 0x1E);
    EXPECT_EQ(hardware_cursor().col, 40);
    EXPECT_EQ(hardware_cursor().row, 20);
}

TEST(snow, copies_with_retrace_blanking_never_snow_and_plain_copies_do) {
    fresh_machine({.adapter = pc::adapter_kind::cga});
    init_qwrite();
    ASSERT_EQ(scr.snow, 1);
    auto& m = pc::current();
    // Clears what start-up may have counted, so that the zero below speaks for print, scroll_up
    // and cls alone.
    m.snow_writes = 0;
    for (int row = 1; row <= 25; ++row) {
        print(1, row, std::string(80, '#').c_str());
    }
    scroll_up(3);
    cls();
    EXPECT_EQ(m.snow_writes, 0u);
    // The BIOS keeps the current mode control value at 0040:0065. Equality means that the register
    // was restored after the copies blanked the display.
    EXPECT_EQ(m.cga_mode_control, *MK_FP(0x40, 0x65)); // display switched back on

    // The same output without the retrace wait does raise the counter, which shows that the zero
    // above was a real result.
    scr.snow = 0;
    print(1, 1, std::string(80, '#').c_str());
    EXPECT_GT(m.snow_writes, 0u);
}

TEST(snow, every_copy_waits_for_a_retrace_even_an_empty_one) {
    fresh_machine({.adapter = pc::adapter_kind::cga});
    init_qwrite();
    auto& m = pc::current();
    for (const char* text : {"X", ""}) {
        // Set again for each text; otherwise the second pass could begin inside the retrace the
        // first one waited for.
        m.retrace_clock = 0; // the beam is mid-frame
        print(1, 1, text);
        EXPECT_TRUE(pc::in_retrace(m)) << '"' << text << '"';
        EXPECT_EQ(m.cga_mode_control, *MK_FP(0x40, 0x65)) << '"' << text << '"';
    }
}

} // namespace
} // namespace b800::test
