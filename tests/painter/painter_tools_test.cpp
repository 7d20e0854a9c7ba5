// The painter's tools: joining box lines, half blocks, and in the editor the mouse, blocks,
// the brush and double lines, each change one undo step.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "mouse_script.h"
#include "painter/box_junctions.h"
#include "painter/half_blocks.h"
#include "painter/page_editor.h"
#include "painter/program_entry.h"
#include "painter/recovery.h"
#include "painter_fixture.h"
#include "support/scripted_input.h"

namespace b800::test {
namespace {

// Where a line meets another: the existing character, the one drawn, what the cell shows.
struct junction_case {
    std::uint8_t existing;
    std::uint8_t drawn;
    std::uint8_t shown;
};
const junction_case junction_cases[] = {
    {0xB3, 0xC4, 0xC5}, // │ crossed by ─: ┼
    {0xC4, 0xB3, 0xC5}, // ─ crossed by │: ┼
    {0xBA, 0xCD, 0xCE}, // ║ crossed by ═: ╬
    {0xB3, 0xCD, 0xD8}, // │ crossed by ═: ╪
    {0xBA, 0xC4, 0xD7}, // ║ crossed by ─: ╫
    {0xC4, 0xDA, 0xC2}, // a top edge meets ┌: ┬
    {0xCD, 0xC9, 0xCB}, // a double top edge meets ╔: ╦
    {0xB3, 0xDA, 0xC3}, // a left edge meets ┌: ├
    {0xBA, 0xC9, 0xCC}, // a double left edge meets ╔: ╠
    {0xBA, 0xBB, 0xB9}, // a double right edge meets ╗: ╣
    {0xBF, 0xDA, 0xC2}, // ┐ meets ┌ (boxes side by side): ┬
    {0xD9, 0xC0, 0xC1}, // ┘ meets └: ┴
    {0xBF, 0xD9, 0xB4}, // ┐ over ┘ (boxes stacked): ┤
    {0xDA, 0xC0, 0xC3}, // ┌ meets └: ├
    {0xBB, 0xC9, 0xCB}, // ╗ meets ╔: ╦
    {0xC0, 0xBF, 0xC5}, // └ meets ┐: ┼
    {0xC4, 0xBA, 0xD7}, // ─ crossed by ║: ╫
    {0xC3, 0xB4, 0xC5}, // ├ meets ┤: ┼
    {0xD7, 0xB3, 0xC5}, // ╫ crossed by a single │: ┼
    {0xD8, 0xC4, 0xC5}, // ╪ crossed by a single ─: ┼
    {0xC4, 0xC4, 0xC4}, // the same line: itself
    {0xC4, 0xCD, 0xCD}, // single under a double line in its direction: the double one
    {'A', 0xC4, 0xC4},  // a letter: the line replaces it
    {0x20, 0xDA, 0xDA}, // a blank
};

TEST(box_junctions, the_character_where_lines_meet) {
    for (const auto& c : junction_cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << int(c.existing) << " + " << int(c.drawn));
        EXPECT_EQ(joined(c.existing, c.drawn), c.shown);
    }
}

TEST(box_junctions, every_box_character_keeps_its_arms_when_drawn_over_itself) {
    for (int ch = 0xB3; ch <= 0xDA; ++ch) {
        EXPECT_EQ(joined(static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(ch)), ch);
        EXPECT_NE(arms_of(static_cast<std::uint8_t>(ch)), line_arms{});
    }
    EXPECT_EQ(arms_of(0xB2), line_arms{});
    EXPECT_EQ(arms_of(0xDB), line_arms{});
}

struct half_case {
    const char* name;
    cell_value before;
    bool lower;
    std::uint8_t colour;
    cell_value after;
};
const half_case half_cases[] = {
    {"upper on a blank", {' ', 0x07}, false, 14, {0xDF, 0x0E}},
    {"lower on a blank", {' ', 0x17}, true, 4, {0xDF, 0x41}},
    {"lower bright under a dark upper", {' ', 0x10}, true, 12, {0xDC, 0x1C}},
    {"lower on an upper half block", {0xDF, 0x0E}, true, 2, {0xDF, 0x2E}},
    {"the same colour as the other half", {0xDF, 0x0E}, true, 14, {0xDB, 0x0E}},
    {"a dark colour on both halves", {0xDF, 0x21}, false, 2, {' ', 0x21}},
    {"upper on a lower half block", {0xDC, 0x1A}, false, 3, {0xDC, 0x3A}},
    {"both bright", {0xDB, 0x0E}, true, 12, {0xDC, 0x6C}},
    {"a letter counts as its background", {'A', 0x4F}, false, 15, {0xDF, 0x4F}},
    // Dark grey (8) is a bright colour: a foreground, never the black of its dark twin.
    {"dark grey upper on a blank", {' ', 0x07}, false, 8, {0xDF, 0x08}},
    {"dark grey lower on a blank", {' ', 0x07}, true, 8, {0xDC, 0x08}},
    {"dark grey on both halves", {0xDF, 0x08}, true, 8, {0xDB, 0x08}},
    {"dark grey under white", {0xDF, 0x0F}, true, 8, {0xDC, 0x78}},
};

TEST(half_blocks, one_half_set_the_other_kept) {
    for (const auto& c : half_cases) {
        SCOPED_TRACE(c.name);
        const cell_value got = with_half(c.before, c.lower, c.colour);
        EXPECT_EQ(got.ch, c.after.ch);
        EXPECT_EQ(got.attr, c.after.attr);
        const half_colours was = halves_of(c.before);
        const half_colours now = halves_of(got);
        EXPECT_EQ(c.lower ? now.lower : now.upper, c.colour);
        if (c.colour < 8 || (c.lower ? was.upper : was.lower) < 8) {
            EXPECT_EQ(c.lower ? now.upper : now.lower, c.lower ? was.upper : was.lower);
        }
    }
}

constexpr std::uint8_t shift_held = 0x02;
constexpr std::uint8_t alt_held = 0x08;

// The editor run on a script of keys and mouse events; `look` steps record the colour page.
class painter_tools_test : public ::testing::Test, public mouse_script {
  protected:
    void SetUp() override { start_on_scratch_drive(); }

    // The cells of row `y` from `x`, `n` of them, as characters.
    static std::string chars(const page_bytes& p, int x, int y, int n) {
        return text_of(p, y, x, n);
    }
};

TEST_F(painter_tools_test, a_click_moves_the_cursor_and_a_drag_draws_one_undo_step) {
    mouse({press(10, 5), release(10, 5)});
    look();
    mouse({press(3, 3), move(4, 3), move(8, 5), release(8, 5)});
    look();
    keys({keys::ctrl_z});
    look();
    run();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(cursors[0].col, 10);
    EXPECT_EQ(cursors[0].row, 5);
    EXPECT_EQ(chars(shots[0], 1, 5, 20), std::string(20, ' ')) << "a click draws nothing";
    // The path from (3, 3) over (4, 3) to (8, 5), one cell per step, in the chosen colours.
    EXPECT_EQ(chars(shots[1], 3, 3, 3), "\xA9\xA9 ");
    EXPECT_EQ(chars(shots[1], 5, 4, 3), "\xA9\xA9 ");
    EXPECT_EQ(chars(shots[1], 7, 5, 3), "\xA9\xA9 ");
    EXPECT_EQ(attr_of(shots[1], 8, 5), 0x07);
    EXPECT_EQ(cursors[1].col, 8);
    EXPECT_EQ(cursors[1].row, 5);
    // One undo takes the whole stroke away.
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(chars(shots[2], 1, row, 20), std::string(20, ' ')) << row;
    }
}

TEST_F(painter_tools_test, the_right_button_picks_colours_and_character) {
    keys({keys::f6, keys::f6}); // background 2
    keys({keys::shift_f7});     // the character FEh
    keys({keys::f8});           // placed at (1, 1) in 27h
    mouse({press(1, 1, pc::mouse_right), release(1, 1, pc::mouse_right)});
    keys({keys::f6, keys::f7});             // colours and character move on from the picked ones
    mouse({press(20, 4, pc::mouse_right)}); // a blank in 07h: colours only
    mouse({press(5, 5), release(5, 5)});
    keys({keys::f8});
    look();
    run();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(char_of(shots[0], 5, 5), 0xA9); // FEh + 1 wrapped
    EXPECT_EQ(attr_of(shots[0], 5, 5), 0x07);
    EXPECT_EQ(attr_of(shots[0], 1, 1), 0x27);
}

struct block_case {
    const char* name;
    std::vector<std::uint16_t> op; // with the block (3, 2)-(5, 3) marked, cursor at (5, 3)
    std::vector<std::string> rows; // rows 2-4, columns 1-8, once unmarked
    std::uint8_t attr_at_4_2;
};

TEST_F(painter_tools_test, each_block_operation_is_one_undo_step) {
    // Colours 1Eh are chosen before the picture: "abcdefgh" on rows 2-4.
    const std::vector<block_case> cases = {
        {"copy, then paste at the cursor (6, 3)",
         {keys::ctrl_c, keys::right, keys::ctrl_v},
         {"abcdefgh", "abcdecde", "abcdecde"},
         0x1E},
        {"cut leaves blanks", {keys::ctrl_x}, {"ab   fgh", "ab   fgh", "abcdefgh"}, 0x1E},
        {"fill with the graphics character",
         {keys::ctrl_f},
         {"ab\xA9\xA9\xA9"
          "fgh",
          "ab\xA9\xA9\xA9"
          "fgh",
          "abcdefgh"},
         0x1E},
        {"recolour", {keys::f5, keys::ctrl_r}, {"abcdefgh", "abcdefgh", "abcdefgh"}, 0x1F},
        {"single frame",
         {keys::ctrl_o},
         {"ab\xDA\xC4\xBF"
          "fgh",
          "ab\xC0\xC4\xD9"
          "fgh",
          "abcdefgh"},
         0x1E},
        {"double frame",
         {keys::ctrl_d, keys::ctrl_o},
         {"ab\xC9\xCD\xBB"
          "fgh",
          "ab\xC8\xCD\xBC"
          "fgh",
          "abcdefgh"},
         0x1E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        shots.clear();
        keys({keys::f5, keys::f5, keys::f5, keys::f5, keys::f5, keys::f5, keys::f5, keys::f6,
              keys::down});
        text("abcdefgh");
        keys({keys::down});
        keys({keys::home});
        text("abcdefgh");
        keys({keys::down, keys::home});
        text("abcdefgh");
        keys({keys::up, keys::up, keys::home, keys::right, keys::right}); // (3, 2)
        keys({keys::right, keys::right, keys::down}, shift_held);         // to (5, 3)
        look();
        for (auto k : c.op) {
            keys({k});
        }
        keys({keys::esc}); // unmark
        look();
        keys({keys::ctrl_z});
        look();
        run();
        ASSERT_EQ(shots.size(), 3u);
        // Marked: inverted on the screen, characters as they were.
        EXPECT_EQ(chars(shots[0], 1, 2, 8), "abcdefgh");
        EXPECT_EQ(attr_of(shots[0], 3, 2), 0x1E ^ 0x77);
        EXPECT_EQ(attr_of(shots[0], 5, 3), 0x1E ^ 0x77);
        EXPECT_EQ(attr_of(shots[0], 6, 3), 0x1E);
        EXPECT_EQ(attr_of(shots[0], 3, 4), 0x1E);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(chars(shots[1], 1, r + 2, 8), c.rows[static_cast<std::size_t>(r)]) << r;
        }
        EXPECT_EQ(attr_of(shots[1], 4, 2), c.attr_at_4_2);
        for (int r = 2; r <= 4; ++r) {
            EXPECT_EQ(chars(shots[2], 1, r, 8), "abcdefgh") << "undone, row " << r;
            EXPECT_EQ(attr_of(shots[2], 4, r), 0x1E);
        }
    }
}

TEST_F(painter_tools_test, the_key_pair_and_an_alt_drag_mark_the_same_block) {
    keys({keys::down, keys::right, keys::ctrl_b, keys::right, keys::right, keys::down,
          keys::ctrl_e}); // (2, 2) to (4, 3)
    look();
    keys({keys::esc});
    mouse({press(4, 3)}, alt_held);
    mouse({move(3, 3), move(2, 2)});
    mouse({release(2, 2)});
    look();
    keys({keys::esc});
    look();
    run();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0], shots[1]);
    for (int x = 2; x <= 4; ++x) {
        EXPECT_EQ(attr_of(shots[0], x, 2), 0x07 ^ 0x77);
        EXPECT_EQ(attr_of(shots[0], x, 3), 0x07 ^ 0x77);
    }
    EXPECT_EQ(attr_of(shots[0], 5, 2), 0x07);
    EXPECT_EQ(attr_of(shots[2], 3, 3), 0x07) << "unmarked: the page as it was";
}

TEST_F(painter_tools_test, a_paste_is_clipped_at_the_page_edge) {
    text("xyz");
    keys({keys::down, keys::home});
    text("uvw");
    keys({keys::home, keys::up, keys::ctrl_b, keys::right, keys::right, keys::down, keys::ctrl_e,
          keys::ctrl_c, keys::esc});
    keys({keys::end, keys::down, keys::down, keys::down}); // (80, 5)
    keys({keys::left, keys::ctrl_v, keys::esc});           // (79, 5)
    look();
    run();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(chars(shots[0], 79, 5, 2), "xy");
    EXPECT_EQ(chars(shots[0], 79, 6, 2), "uv");
    EXPECT_EQ(chars(shots[0], 1, 7, 80), std::string(80, ' '));
}

TEST_F(painter_tools_test, double_lines_join_boxes_that_share_an_edge) {
    // Two 3 × 3 boxes, the second's left edge on the first's right one.
    const auto box = [this] {
        keys({keys::alt_q, keys::alt_w, keys::alt_e, keys::alt_d, keys::alt_c, keys::alt_x,
              keys::alt_z, keys::alt_a});
    };
    keys({keys::ctrl_d});
    box(); // from (1, 1)
    keys({keys::right, keys::right});
    box(); // from (3, 1)
    look();
    keys({keys::ctrl_d, keys::down, keys::down, keys::down, keys::home}); // (1, 4), single
    box();
    look();
    run();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(chars(shots[0], 1, 1, 5), "\xC9\xCD\xCB\xCD\xBB");
    EXPECT_EQ(chars(shots[0], 1, 2, 5), "\xBA \xBA \xBA");
    EXPECT_EQ(chars(shots[0], 1, 3, 5), "\xC8\xCD\xCA\xCD\xBC");
    EXPECT_EQ(chars(shots[1], 1, 4, 3), "\xDA\xC4\xBF");
    EXPECT_EQ(chars(shots[1], 1, 6, 3), "\xC0\xC4\xD9");
}

TEST_F(painter_tools_test, the_brush_paints_half_cells_by_keys_and_by_drag) {
    keys({keys::ctrl_p, keys::f5});                               // brush, foreground 8
    keys({keys::f8});                                             // upper half of (1, 1): 8 on 0
    keys({keys::down, keys::shift_f5, keys::shift_f5, keys::f8}); // lower half of (1, 1): 6
    look();
    // A drag across rows 3-4 paints the upper halves of the cells it passes (the terminal
    // reports whole cells, each at its top pixel row).
    mouse({press(10, 3), move(12, 3), release(12, 3)});
    look();
    run();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(char_of(shots[0], 1, 1), 0xDF);
    EXPECT_EQ(attr_of(shots[0], 1, 1), 0x68);
    EXPECT_EQ(chars(shots[1], 10, 3, 3), "\xDF\xDF\xDF");
    EXPECT_EQ(attr_of(shots[1], 11, 3), 0x06);
}

TEST_F(painter_tools_test, the_status_line_shows_the_brush_double_lines_and_a_block) {
    std::vector<std::string> shown;
    editor_options options;
    options.status.show = [&](const status_cells& cells) {
        std::string tools;
        for (int col = 41; col <= 45; ++col) {
            tools += static_cast<char>(cells[(col - 1) * 2]);
        }
        shown.push_back(tools);
    };
    keys({keys::ctrl_p, keys::down, keys::ctrl_d, keys::ctrl_b, keys::esc, keys::ctrl_p});
    keys({keys::esc});
    EXPECT_EQ(create_page(options), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"     ", "\xDF    ", "\xDC    ", "\xDC\xCD   ",
                                               "\xDC\xCD"
                                               "BLK",
                                               "\xDC\xCD   ", " \xCD   "}));
}

TEST_F(painter_tools_test, a_page_kept_while_a_block_is_marked_holds_the_colours_painted) {
    const std::filesystem::path state = dir.root() / "state";
    const std::string before = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    text("ab");
    keys({keys::left, keys::left}, shift_held); // marks (1, 1) to (3, 1)
    input->then([] {
        keep_page_now(); // as a signal handler would while the editor waits
        pc::push_key(0x0000);
    });
    keys({keys::esc});
    run();
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state)) {
        if (entry.is_regular_file()) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 4000u);
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[1], 0x07);
    EXPECT_EQ(bytes[3], 0x07);
    EXPECT_EQ(bytes[5], 0x07);
}

TEST_F(painter_tools_test, a_click_ends_each_start_image_as_a_key_does) {
    mouse({press(40, 12)});
    mouse({press(40, 12, pc::mouse_right)});
    show_start_images({});
    EXPECT_EQ(input->left(), 0u);
}

} // namespace
} // namespace b800::test
