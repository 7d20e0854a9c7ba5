/*
 * Checks moving windows by a number of cells, both the active window and one covered by another. A
 * table drives the stop at the screen edges; the separate tests then look at what a move must
 * carry along or leave alone: text, frame, cursor, stack order and saved screen contents. Expected
 * positions are margins of the interior, so a framed window has to stop one cell earlier than a
 * plain one. Background cells are recognised by the character pattern the screen holds before a
 * window opens.
 */
#include "window_fixture.h"

namespace b800::test {
namespace {

using move_fn = void (*)(int, int);

struct move_case {
    const char* name;
    bool framed;
    int x, y, width, height; // interior as opened
    move_fn move;
    int amount;
    // In the order top, bottom, left, right.
    margins after;
};

class movement : public window_test, public ::testing::WithParamInterface<move_case> {};

TEST_P(movement, cuts_the_amount_at_the_screen_edge) {
    const auto& c = GetParam();
    const int h = c.framed ? open_framed(c.x, c.y, c.width, c.height)
                           : open_plain(c.x, c.y, c.width, c.height);
    const margins before = margins_of(h);
    // Taken after the window is open, so that the difference counts just the requests of the move.
    const auto requests = pc::heap_requests();
    c.move(h, c.amount);
    EXPECT_EQ(margins_of(h), c.after);
    EXPECT_EQ(active_region(), c.after);
    if (c.after == before) {
        EXPECT_EQ(pc::heap_requests(), requests) << "a window at the edge is not repainted";
    }
}

// With a frame, the interior can reach rows 2 to 24 and columns 2 to 79. An interior at row 5
// asked to go up by 10 therefore stops at row 2, after 3 rows; one on columns 10 to 19 asked to go
// right by 100 stops at 70 to 79, after 60.
INSTANTIATE_TEST_SUITE_P(
    edges, movement,
    ::testing::Values(
        move_case{"up_by_10_moves_3", true, 10, 5, 10, 6, win_up, 10, {2, 7, 10, 19}},
        move_case{"up_at_the_top_stays", true, 10, 2, 10, 6, win_up, 1, {2, 7, 10, 19}},
        move_case{"right_by_100_moves_60", true, 10, 5, 10, 6, win_right, 100, {5, 10, 70, 79}},
        move_case{"right_by_3", true, 10, 5, 10, 6, win_right, 3, {5, 10, 13, 22}},
        move_case{"down_by_1_to_the_bottom", false, 5, 20, 10, 5, win_down, 1, {21, 25, 5, 14}},
        move_case{"down_by_5_cut_to_1", false, 5, 20, 10, 5, win_down, 5, {21, 25, 5, 14}},
        move_case{"left_by_4_moves_2", true, 4, 5, 10, 6, win_left, 4, {5, 10, 2, 11}},
        move_case{"left_at_column_1_stays", true, 2, 5, 10, 6, win_left, 4, {5, 10, 2, 11}},
        move_case{"huge_amount_is_cut", false, 5, 5, 10, 5, win_down, 2147483647, {21, 25, 5, 14}},
        move_case{"negative_amount_is_ignored", false, 5, 5, 10, 5, win_up, -3, {5, 9, 5, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(window_test, a_moved_active_window_keeps_its_text_frame_and_cursor) {
    const int h = open_framed(10, 5, 10, 3, 0x1F, "t");
    print(1, 1, "abc");
    gotoxy(2, 3);
    win_right(h, 5);
    EXPECT_EQ(row_text(5, 15, 3), "abc");
    EXPECT_EQ(char_at(14, 4), 0xDA);
    EXPECT_EQ(char_at(25, 8), 0xD9);
    EXPECT_EQ(hardware_cursor().col, 16);
    EXPECT_EQ(hardware_cursor().row, 7);
    // The full screen shows again where the window was.
    EXPECT_EQ(char_at(9, 4), '!' + (3 * 80 + 8) % 90);
    EXPECT_EQ(char_at(10, 5), '!' + (4 * 80 + 9) % 90);
    print(1, 2, "Z");
    EXPECT_EQ(char_at(15, 6), 'Z');
    // The one block is the saved full screen, which the window covers.
    EXPECT_EQ(blocks_held(), 1);
}

TEST_F(window_test, moving_a_covered_window_leaves_the_active_one_alone) {
    const int below = open_framed(5, 5, 10, 3, 0x1F);
    win_print(below, 1, 1, "low");
    const int top = open_plain(40, 10, 20, 5, 0x2F);
    gotoxy(3, 4);
    const auto region = active_region();
    win_right(below, 40); // now under the active window
    EXPECT_EQ(margins_of(below), (margins{5, 7, 45, 54}));
    EXPECT_EQ(scr.active, top);
    EXPECT_EQ(active_region(), region);
    EXPECT_EQ(hardware_cursor().col, 42);
    EXPECT_EQ(hardware_cursor().row, 13);
    EXPECT_EQ(row_text(5, 45, 3), "low");
    win_down(below, 5); // interior rows 10-12, under the active window
    EXPECT_EQ(char_at(44, 9), 0xDA);
    EXPECT_EQ(char_at(45, 10), ' ');
    EXPECT_EQ(attr_at(45, 10), 0x2F);
    // The text was hidden, not lost: raising the window shows it at the new place.
    win_pop_top(below);
    EXPECT_EQ(row_text(10, 45, 3), "low");
}

TEST_F(window_test, the_full_screen_and_closed_handles_do_not_move) {
    open_plain(10, 10, 10, 3);
    const auto screen = take_screen();
    for (move_fn move : {win_up, win_down, win_left, win_right}) {
        // These are the full screen, a handle not in use, and one value beyond each end of the
        // handle range.
        for (int handle : {0, 5, -1, 16}) {
            move(handle, 3);
            EXPECT_EQ(take_screen(), screen);
        }
    }
    EXPECT_EQ(margins_of(5), (margins{0, 0, 0, 0}));
}

TEST_F(window_test, a_move_without_a_save_buffer_changes_nothing) {
    const int h = open_framed(10, 5, 10, 3);
    const auto screen = take_screen();
    // Makes the next heap request fail. The move has to give up before it changes the margins or
    // the screen.
    pc::heap_fail_next(1);
    win_up(h, 2);
    EXPECT_EQ(margins_of(h), (margins{5, 7, 10, 19}));
    EXPECT_EQ(take_screen(), screen);
    EXPECT_EQ(blocks_held(), 1);
}

} // namespace
} // namespace b800::test
