/*
 * Checks the life of a window from placement and drawing to closing, including refusal and failed
 * heap requests. Handle 0 is the full screen and lies at the bottom of the stack; opened windows
 * get handles 1 to 15. A covered window keeps its contents in a save buffer, while the active one
 * has its contents on the screen and holds no buffer, which is why the tests count heap blocks as
 * well as compare screens. Opening, closing and redrawing share the global screen state and the
 * window table, so many tests take a copy of the state first and compare it afterwards.
 */
#include "window_fixture.h"

namespace b800::test {
namespace {

struct placement_case {
    const char* name;
    bool framed;
    int x, y, width, height;
    margins interior; // top, bottom, left, right
};

class placement : public window_test, public ::testing::WithParamInterface<placement_case> {};

TEST_P(placement, brings_the_window_onto_the_screen) {
    const auto& c = GetParam();
    const int h = c.framed ? open_framed(c.x, c.y, c.width, c.height)
                           : open_plain(c.x, c.y, c.width, c.height);
    // The later checks index the window table with h, so a refused window has to end the test
    // here.
    ASSERT_EQ(h, 1);
    EXPECT_EQ(margins_of(h), c.interior);
    EXPECT_EQ(active_region(), c.interior);
    EXPECT_EQ(w[h].frame, c.framed ? 1 : 0);
}

// A window that does not fit is moved back, and cut down if it is larger than the screen. A frame
// needs a cell on each side: ten columns from 71 would end at 80, where the frame belongs, so the
// interior moves to 70 to 79. A width or height of zero or less becomes 1.
INSTANTIATE_TEST_SUITE_P(
    edges, placement,
    ::testing::Values(
        placement_case{"whole_screen_plain", false, 1, 1, 80, 25, {1, 25, 1, 80}},
        placement_case{"whole_screen_framed", true, 1, 1, 80, 25, {2, 24, 2, 79}},
        placement_case{"framed_x71_moves_back", true, 71, 5, 10, 3, {5, 7, 70, 79}},
        placement_case{"framed_x70_stays", true, 70, 5, 10, 3, {5, 7, 70, 79}},
        placement_case{"framed_x69_stays", true, 69, 5, 10, 3, {5, 7, 69, 78}},
        placement_case{"framed_y22_stays", true, 5, 22, 10, 3, {22, 24, 5, 14}},
        placement_case{"framed_y23_moves_back", true, 5, 23, 10, 3, {22, 24, 5, 14}},
        placement_case{"plain_off_the_corner", false, 75, 24, 10, 3, {23, 25, 71, 80}},
        placement_case{"plain_left_of_the_screen", false, -4, 0, 10, 3, {1, 3, 1, 10}},
        placement_case{"framed_left_of_the_screen", true, 1, 1, 10, 3, {2, 4, 2, 11}},
        placement_case{"oversized_plain", false, 30, 10, 500, 90, {1, 25, 1, 80}},
        placement_case{"far_out_framed", true, 2000000000, 2000000000, 10, 3, {22, 24, 70, 79}},
        placement_case{"empty_interior_is_one_cell", false, 10, 5, 0, -3, {5, 5, 10, 10}},
        placement_case{"empty_framed_interior", true, 80, 25, -1, 0, {24, 24, 79, 79}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(window_test, a_new_window_is_blank_framed_titled_and_active) {
    // Set to a value other than the window's, so that the check below shows opening changed it.
    scr.current = 0x07;
    const int h = win_make(11, 6, 20, 5, single_frame, "Hi", 0x4E, 0x1F);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(scr.current, 0x1F);
    EXPECT_EQ(w[1].attribute, 0x1F);
    // The title is centred in the top line: 20 cells less 2 for "Hi" leave 18, so 9 line
    // characters stand on each side.
    EXPECT_EQ(row_text(5, 10, 22), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4Hi\xC4\xC4\xC4\xC4"
                                   "\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(row_text(11, 10, 22), "\xC0" + std::string(20, '\xC4') + "\xD9");
    EXPECT_EQ(attr_at(10, 5), 0x4E);
    EXPECT_EQ(attr_at(20, 5), 0x4E); // the title
    for (int r = 6; r <= 10; ++r) {
        EXPECT_EQ(row_text(r, 10, 22), "\xB3" + std::string(20, ' ') + "\xB3");
        EXPECT_EQ(attr_at(11, r), 0x1F);
        EXPECT_EQ(attr_at(30, r), 0x1F);
    }
    EXPECT_EQ(char_at(9, 5), '!' + (4 * 80 + 8) % 90); // outside: untouched
    const auto hw = hardware_cursor();
    EXPECT_EQ(hw.col, 11);
    EXPECT_EQ(hw.row, 6);
    EXPECT_EQ(hw.start, 6);
    EXPECT_EQ(hw.end, 7);
    // Opening saved what the full screen showed, as it is now covered; the new window is active
    // and needs no buffer.
    EXPECT_EQ(w[0].buffer != nullptr, true);
    EXPECT_EQ(w[1].buffer, nullptr);
}

TEST_F(window_test, win_center_places_the_interior_in_the_middle) {
    const int h = win_center(40, 10, single_frame, nullptr, 0x07, 0x70);
    // The expected left column is (80 - 40) / 2 = 20 and the top row (25 - 10) / 2 = 7, with
    // halves rounded down.
    EXPECT_EQ(margins_of(h), (margins{7, 16, 20, 59}));
}

TEST_F(window_test, opening_before_init_qwrite_ends_with_one_line_naming_it) {
    // In this style the child process starts the test program afresh instead of going on from a
    // fork of the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            scr = screen_structure{};
            win_make(10, 5, 20, 5, single_frame, "Title", 0x1F, 0x1E);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "^b800: init_qwrite must be called before the screen is used\n$");
}

TEST_F(window_test, the_sixteenth_window_is_refused_and_changes_nothing) {
    // Each window gets its own number as attribute, so the check for 15 further down shows that
    // the refused one did not replace the current attribute.
    for (int i = 1; i <= 15; ++i) {
        ASSERT_EQ(open_framed(i * 2, i, 20, 5, static_cast<std::uint8_t>(i)), i);
    }
    const auto screen = take_screen();
    const auto stack = stack_handles();
    const auto region = active_region();
    const auto held = blocks_held();
    EXPECT_EQ(open_plain(1, 1, 5, 5), -1);
    EXPECT_EQ(take_screen(), screen);
    EXPECT_EQ(stack_handles(), stack);
    EXPECT_EQ(active_region(), region);
    EXPECT_EQ(scr.current, 15);
    EXPECT_EQ(blocks_held(), held);
    win_delete(-1); // what a caller that does not test the result does next
    EXPECT_EQ(stack_handles(), stack);
}

TEST_F(window_test, closing_a_covered_window_keeps_the_others_and_its_handle_comes_next) {
    const auto full = take_screen();
    open_framed(5, 5, 30, 8, 0x1F);
    open_framed(20, 8, 30, 8, 0x2F);
    win_print(2, 1, 1, "two");
    const auto with_two = take_screen();
    open_plain(40, 3, 20, 15, 0x3F);
    win_print(3, 1, 1, "three");
    const auto before = take_screen();

    win_delete(2);
    EXPECT_EQ(scr.active, 3);
    EXPECT_EQ(active_region(), margins_of(3));
    const auto after = take_screen();
    // Window 3 and the cells it does not cover of window 1 and the full screen are as before;
    // where window 2 was, window 1 or the full screen shows again.
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            const int i = ((r - 1) * 80 + c - 1) * 2;
            const bool in_three = c >= 40 && c <= 59 && r >= 3 && r <= 17;
            // The limits include the frame: an interior on columns 5 to 34 and rows 5 to 12 has
            // its frame on columns 4 and 35 and rows 4 and 13. Window 3 is plain, so its limits
            // are just its interior.
            const bool in_one = c >= 4 && c <= 35 && r >= 4 && r <= 13;
            const auto& expected = in_three ? before : in_one ? with_two : full;
            if (in_one && !in_three && c >= 19 && r >= 7) {
                continue; // window 1's cells under window 2: checked below
            }
            ASSERT_EQ(after[i], expected[i]) << "column " << c << " row " << r;
        }
    }
    EXPECT_EQ(char_at(19, 7), ' '); // window 1's blank interior, uncovered
    EXPECT_EQ(attr_at(19, 7), 0x1F);
    // Handle 2 was freed above and is used again before the unused handle 4.
    EXPECT_EQ(open_plain(1, 1, 3, 3), 2);
}

TEST_F(window_test, freed_handles_are_given_out_last_closed_first) {
    open_plain(1, 1, 5, 5);
    open_plain(2, 2, 5, 5);
    open_plain(3, 3, 5, 5);
    // Closing 2, 3, 1 gives the handles back as 1, 3, 2. Once no freed one is left, the next new
    // handle is 4.
    win_delete(2);
    win_delete(3);
    win_delete(1);
    EXPECT_EQ(open_plain(4, 4, 5, 5), 1);
    EXPECT_EQ(open_plain(5, 5, 5, 5), 3);
    EXPECT_EQ(open_plain(6, 6, 5, 5), 2);
    EXPECT_EQ(open_plain(7, 7, 5, 5), 4);
}

TEST_F(window_test, closing_the_active_window_restores_the_cursor_below_and_leaves_current) {
    gotoxy(30, 12);
    cursor(2);
    open_framed(10, 5, 20, 5, 0x70);
    gotoxy(4, 2);
    win_delete(1);
    EXPECT_EQ(scr.active, 0);
    EXPECT_EQ(scr.ptr, 0);
    EXPECT_EQ(active_region(), (margins{1, 25, 1, 80}));
    const auto hw = hardware_cursor();
    EXPECT_EQ(hw.col, 30);
    EXPECT_EQ(hw.row, 12);
    EXPECT_EQ(hw.start, 0);
    EXPECT_EQ(hw.end, 7);
    // The attribute of the closed window stays current; it is not put back with the cursor.
    EXPECT_EQ(scr.current, 0x70);
    EXPECT_EQ(blocks_held(), 0);
    win_delete_top(); // nothing open: nothing happens
    EXPECT_EQ(scr.ptr, 0);
}

TEST_F(window_test, text_written_over_a_covered_window_is_gone_at_the_next_repaint) {
    const auto full = take_screen();
    open_plain(10, 10, 20, 5);
    print(1, 1, "kept");
    // Byte 0 is the character of the top left cell, which the window does not cover. The full
    // screen is repainted from its save buffer, which knows nothing of this write.
    display_memory()[0] = 'X'; // straight onto the screen, over the covered full screen
    win_redraw_all();
    EXPECT_EQ(char_at(1, 1), full[0]);
    EXPECT_EQ(row_text(10, 10, 4), "kept");
}

TEST_F(window_test, win_redraw_all_with_only_the_full_screen_changes_nothing) {
    const auto before = take_screen();
    win_redraw_all();
    EXPECT_EQ(take_screen(), before);
    EXPECT_EQ(w[0].buffer, nullptr);
    EXPECT_EQ(blocks_held(), 0);
}

TEST_F(window_test, an_unobtainable_composing_copy_paints_straight_to_the_same_screen) {
    open_framed(5, 5, 30, 8, 0x1F);
    open_framed(20, 8, 30, 8, 0x2F);
    open_plain(40, 3, 20, 15, 0x3F);
    // The same closing with and without the composing copy.
    win_delete_top();
    const auto composed = take_screen();
    open_plain(40, 3, 20, 15, 0x3F);
    pc::heap_fail_next(1); // closing the top needs no save buffer: this is the composing copy
    const auto requests = pc::heap_requests();
    win_delete_top();
    // Exactly one request was made, the one that failed, so the painting did not ask again.
    EXPECT_EQ(pc::heap_requests(), requests + 1);
    EXPECT_EQ(take_screen(), composed);
    EXPECT_EQ(blocks_held(), 2); // windows 0 and 1, covered by window 2
}

TEST_F(window_test, an_unobtainable_save_buffer_refuses_the_window) {
    open_framed(5, 5, 30, 8, 0x1F);
    const auto screen = take_screen();
    const auto held = blocks_held();
    pc::heap_fail_next(1);
    EXPECT_EQ(open_plain(1, 1, 10, 10, 0x70), -1);
    EXPECT_EQ(take_screen(), screen);
    EXPECT_EQ(stack_handles(), (std::vector<int>{0, 1}));
    EXPECT_EQ(scr.current, 0x1F);
    // Window 1 was about to be covered but stays active, so it must not be left with a buffer.
    EXPECT_EQ(w[1].buffer, nullptr);
    EXPECT_EQ(blocks_held(), held);
}

TEST_F(window_test, closing_a_covered_window_without_any_memory_keeps_the_active_one) {
    open_framed(5, 5, 30, 8, 0x1F);
    open_framed(20, 8, 30, 8, 0x2F);
    win_print(2, 1, 1, "active");
    // This first closing has memory and supplies the screen to compare with.
    win_delete(1);
    const auto expected = take_screen();
    open_framed(20, 8, 30, 8, 0x2F); // handle 1 again, now under window 2
    // The reopened window came out on top, so window 2 has to be raised to cover it again.
    win_pop_top(2);
    ASSERT_EQ(scr.active, 2);
    pc::heap_fail_next(3); // no save buffer, no composing copy
    win_delete(1);
    EXPECT_EQ(take_screen(), expected);
    EXPECT_EQ(stack_handles(), (std::vector<int>{0, 2}));
    // What remains is the buffer of the full screen; that of window 1 went with its window.
    EXPECT_EQ(blocks_held(), 1);
}

} // namespace
} // namespace b800::test
