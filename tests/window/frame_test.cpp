#include "window_fixture.h"

namespace b800::test {
namespace {

class frames : public window_test {};

TEST_F(frames, a_title_shows_only_when_it_fits_between_the_corners) {
    scr.current = 0x07;
    draw_frame(10, 3, 5, 2, single_frame, "12345", 0x1E);
    EXPECT_EQ(row_text(3, 10, 7), "\xDA"
                                  "12345\xBF");
    draw_frame(10, 10, 5, 2, single_frame, "123456", 0x1E);
    EXPECT_EQ(row_text(10, 10, 7), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(row_text(11, 10, 7).front(), '\xB3');
    EXPECT_EQ(row_text(11, 10, 7).back(), '\xB3');
    EXPECT_EQ(char_at(11, 11), '!' + (10 * 80 + 10) % 90); // the interior is not touched
    EXPECT_EQ(row_text(13, 10, 7), "\xC0\xC4\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(attr_at(12, 3), 0x1E);
    EXPECT_EQ(scr.current, 0x07);
}

TEST_F(frames, a_window_with_the_double_frame_shows_double_lines_all_round) {
    const int handle = win_make(20, 5, 3, 2, double_frame, nullptr, 0x4E, 0x1F);
    ASSERT_GT(handle, 0);
    // The interior is columns 20-22, rows 5-6; the frame lies one cell outside it.
    EXPECT_EQ(row_text(4, 19, 5), "\xC9\xCD\xCD\xCD\xBB"); // ╔═══╗
    EXPECT_EQ(row_text(5, 19, 5).front(), '\xBA');         // ║
    EXPECT_EQ(row_text(6, 19, 5).back(), '\xBA');
    EXPECT_EQ(row_text(7, 19, 5), "\xC8\xCD\xCD\xCD\xBC"); // ╚═══╝
    win_delete(handle);
}

TEST_F(frames, short_frame_strings_and_huge_widths_stay_in_bounds) {
    draw_frame(1, 1, 3, 1, "+-", nullptr, 0x07);
    EXPECT_EQ(row_text(1, 1, 5), "+   -");
    EXPECT_EQ(row_text(2, 1, 5).front(), ' ');
    const auto screen = take_screen();
    draw_frame(5, 5, 3, 1, "", "title", 0x07); // no frame string: nothing to draw
    EXPECT_EQ(take_screen(), screen);
    draw_frame(1, 20, 1000, 0, single_frame, nullptr, 0x07); // wraps, as all output does
    // 254 cells from row 20 for the top line, then as many from row 21 for the bottom one.
    EXPECT_EQ(char_at(1, 20), 0xDA);
    EXPECT_EQ(char_at(1, 21), 0xC0);
    EXPECT_EQ(row_text(22, 1, 80), std::string(80, '\xC4'));
    EXPECT_EQ(char_at(14, 24), 0xD9);
}

TEST_F(frames, the_shadow_blackens_the_background_below_and_right) {
    const auto before = take_screen();
    // Frame on columns 60-79 and rows 20-24.
    draw_frameshdw(60, 20, 18, 3, single_frame, nullptr, 0x1E);
    auto shaded = [&](int c, int r) {
        const int i = ((r - 1) * 80 + c - 1) * 2;
        return char_at(c, r) == before[i] && attr_at(c, r) == (before[i + 1] & 0x0F);
    };
    for (int c = 61; c <= 79; ++c) {
        EXPECT_TRUE(shaded(c, 25)) << "column " << c;
    }
    for (int r = 21; r <= 25; ++r) {
        EXPECT_TRUE(shaded(80, r)) << "row " << r;
    }
    EXPECT_EQ(attr_at(60, 25), before[((25 - 1) * 80 + 59) * 2 + 1]);
    EXPECT_EQ(attr_at(80, 20), before[((20 - 1) * 80 + 79) * 2 + 1]);
}

TEST_F(frames, a_frame_on_the_last_row_or_column_gets_no_shadow_there) {
    const auto before = take_screen();
    draw_frameshdw(61, 21, 18, 3, single_frame, nullptr, 0x1E); // rows 21-25, columns 61-80
    auto unchanged = [&](int c, int r) {
        return attr_at(c, r) == before[((r - 1) * 80 + c - 1) * 2 + 1];
    };
    for (int r = 1; r <= 20; ++r) {
        for (int c = 1; c <= 80; ++c) {
            ASSERT_TRUE(unchanged(c, r)) << c << "," << r;
        }
    }
    for (int c = 1; c <= 60; ++c) {
        ASSERT_TRUE(unchanged(c, 25)) << c;
    }
}

struct shadow_case {
    const char* name;
    int x, y, width, height; // the frame spans x … x + width + 1, y … y + height + 1
    int bottom_row;          // row shaded below the frame, 0 for none
    int right_column;        // column shaded right of the frame, 0 for none
    int right_last_row;      // where the right shadow ends
};

class shadows : public window_test, public ::testing::WithParamInterface<shadow_case> {};

// Every cell off the frame is either shaded (same character, background black) or untouched:
// nothing scrolls, whichever screen edge the frame reaches.
TEST_P(shadows, shade_exactly_the_cells_below_and_right_of_the_frame) {
    const auto& c = GetParam();
    const auto before = take_screen();
    draw_frameshdw(c.x, c.y, c.width, c.height, single_frame, nullptr, 0x1E);
    const auto after = take_screen();
    for (int r = 1; r <= 25; ++r) {
        for (int col = 1; col <= 80; ++col) {
            const bool on_frame =
                col >= c.x && col <= c.x + c.width + 1 && r >= c.y && r <= c.y + c.height + 1;
            if (on_frame) {
                continue;
            }
            const bool below = r == c.bottom_row && col >= c.x + 1 && col <= c.x + c.width + 1;
            const bool right = col == c.right_column && r >= c.y + 1 && r <= c.right_last_row;
            const int i = ((r - 1) * 80 + col - 1) * 2;
            ASSERT_EQ(after[i], before[i]) << "column " << col << " row " << r;
            const std::uint8_t attr = (below || right) ? before[i + 1] & 0x0F : before[i + 1];
            ASSERT_EQ(after[i + 1], attr) << "column " << col << " row " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    edges, shadows,
    ::testing::Values(shadow_case{"inside_the_screen", 60, 20, 18, 3, 25, 80, 25},
                      shadow_case{"on_the_last_row", 10, 21, 19, 3, 0, 31, 25},
                      shadow_case{"on_the_last_column", 61, 5, 18, 3, 10, 0, 0},
                      shadow_case{"in_the_corner", 61, 21, 18, 3, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace b800::test
