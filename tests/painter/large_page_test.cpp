// Pages larger than the screen: the view follows the cursor and scrolls with the keys and the
// wheel, and every tool works at the page's far corners, on a tall and on a wide page.
#include <algorithm>
#include <array>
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
#include "editor_script.h"
#include "formats/binary_text.h"
#include "mouse_script.h"
#include "painter/recovery.h"
#include "painter_fixture.h"
#include "support/scripted_input.h"

namespace b800::test {
namespace {

constexpr std::uint8_t shift_held = 0x02;

struct page_size_case {
    const char* name;
    int width;
    int height;
    // Where the cursor stands on the screen after Down × 27 and Right × 82 from the top-left
    // cell, then after PgDn and Ctrl-PgDn, then after PgUp and Ctrl-PgUp.
    std::array<cursor_state, 3> moved;
    int wheel_row; // the screen row of page row 13, where four Shift-wheel steps take the cursor
};
const page_size_case sizes[] = {
    // 80 × 600: the view scrolls down only; Ctrl-PgDn finds no more columns, and Ctrl-PgUp
    // takes the cursor a screen left, to column 1.
    {"tall", 80, 600, {{{80, 25}, {80, 25}, {1, 25}}}, 1},
    // 300 × 30: PgDn stops at the last row, PgUp at the first.
    {"wide", 300, 30, {{{80, 25}, {80, 25}, {80, 5}}}, 8},
};

// The editor on a page of the case's size, run on keys and mouse events; `look` steps record
// the screen.
class large_page : public ::testing::TestWithParam<page_size_case>, public mouse_script {
  protected:
    void SetUp() override { start_on_scratch_drive(); }
    void run() {
        editor_options options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        mouse_script::run(options);
    }
};

INSTANTIATE_TEST_SUITE_P(sizes, large_page, ::testing::ValuesIn(sizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(large_page, the_view_follows_the_cursor_and_the_keys_move_it_by_a_screen) {
    keys({keys::ctrl_end});
    look();
    keys({keys::ctrl_home});
    look();
    repeat(keys::down, 27);
    repeat(keys::right, 82);
    look();
    keys({keys::pgdn, keys::ctrl_pgdn});
    look();
    keys({keys::pgup, keys::ctrl_pgup});
    look();
    run();
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(cursors[0].col, 80) << "Ctrl-End: the last cell, at the screen's corner";
    EXPECT_EQ(cursors[0].row, 25);
    EXPECT_EQ(cursors[1].col, 1);
    EXPECT_EQ(cursors[1].row, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cursors[i + 2].col, GetParam().moved[i].col);
        EXPECT_EQ(cursors[i + 2].row, GetParam().moved[i].row);
    }
    // Off the page's edge nothing of it is shown: the shade where the view passes it.
    for (const page_bytes& shot : shots) {
        EXPECT_NE(char_of(shot, 80, 25), 0xB0);
    }
}

// A tool run at the page's bottom-right corner, reached with Ctrl-End, which shows it in the
// screen's bottom-right cell: the characters of the screen's last row, columns 76 to 80,
// after the tool and after one Ctrl-Z.
struct corner_case {
    const char* name;
    std::vector<std::pair<input_step, std::uint8_t>> steps; // with the shift flags held
    std::string after;
    std::string undone;
    bool marks_block = false; // Esc unmarks it before the end
};

input_step k(std::uint16_t code) {
    return key(code);
}
input_step ch(char c) {
    return key(pc::key_for_char(static_cast<std::uint8_t>(c)));
}

const corner_case corner_cases[] = {
    {"typing", {{ch('Q'), 0}}, "    Q", "     "},
    {"insert shifts the row",
     {{k(keys::left), 0}, {ch('A'), 0}, {k(keys::left), 0}, {k(keys::ins), 0}, {ch('B'), 0}},
     "   BA",
     "   A "},
    {"backspace", {{k(keys::left), 0}, {ch('A'), 0}, {k(keys::backspace), 0}}, "     ", "   A "},
    {"box corner", {{k(keys::alt_c), 0}}, "    \xD9", "     "},
    {"junction", {{k(keys::alt_d), 0}, {k(keys::alt_w), 0}}, "    \xC5", "    \xB3"},
    {"graphics character", {{k(keys::f8), 0}}, "    \xA9", "     "},
    {"half-block brush",
     {{k(keys::ctrl_p), 0}, {k(keys::down), 0}, {k(keys::f8), 0}},
     "    \xDF",
     "     "}, // the lower half light grey: ▀ in black on light grey
    {"block marked with Shift and filled",
     {{k(keys::left), shift_held},
      {k(keys::left), shift_held},
      {k(keys::up), shift_held},
      {k(keys::ctrl_f), 0}},
     "  \xA9\xA9\xA9",
     "     ",
     true},
    {"block copied and pasted",
     {{k(keys::left), 0},
      {ch('Z'), 0},
      {k(keys::left), 0},
      {k(keys::ctrl_b), 0},
      {k(keys::ctrl_c), 0},
      {k(keys::right), 0},
      {k(keys::ctrl_v), 0}},
     "   ZZ",
     "   Z ",
     true},
    {"mouse stroke",
     {{press(77, 25), 0}, {move(80, 25), 0}, {release(80, 25), 0}},
     " \xA9\xA9\xA9\xA9",
     "     "},
};

TEST_P(large_page, every_tool_works_at_the_far_corner) {
    for (const corner_case& c : corner_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        shots.clear();
        keys({keys::ctrl_end});
        for (const auto& [step, flags] : c.steps) {
            input->then([step, flags] {
                pc::current().shift_flags = flags;
                deliver(step);
            });
        }
        look();
        keys({keys::ctrl_z});
        look();
        if (c.marks_block) {
            keys({keys::esc});
        }
        run();
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(text_of(shots[0], 25, 76, 5), c.after);
        EXPECT_EQ(text_of(shots[1], 25, 76, 5), c.undone);
    }
}

TEST_P(large_page, typing_at_the_top_left_corner_after_the_bottom_right_one) {
    keys({keys::ctrl_end});
    keys({pc::key_for_char('E')});
    keys({keys::ctrl_home});
    keys({pc::key_for_char('H')});
    look();
    keys({keys::ctrl_end});
    look();
    run();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(char_of(shots[0], 1, 1), 'H');
    EXPECT_EQ(char_of(shots[1], 80, 25), 'E');
    EXPECT_NE(char_of(shots[1], 1, 1), 'H') << "the view has left the top-left corner";
}

TEST_P(large_page, a_block_larger_than_the_view_is_marked_and_filled_whole) {
    // Shift-Down and Shift-Right past the screen's edges: the view scrolls with the marking.
    keys({keys::ctrl_home});
    repeat(keys::down, 27, shift_held);
    repeat(keys::right, 85, shift_held);
    look();
    keys({keys::ctrl_f, keys::esc, keys::ctrl_home});
    look();
    keys({keys::ctrl_end});
    look();
    run();
    ASSERT_EQ(shots.size(), 3u);
    const int marked_right = std::min(86, GetParam().width);
    // The marked block is shown inverted up to the cursor at the screen's bottom row.
    EXPECT_EQ(attr_of(shots[0], cursors[0].col, cursors[0].row), 0x70);
    EXPECT_EQ(char_of(shots[1], 1, 1), 0xA9);
    EXPECT_EQ(char_of(shots[1], std::min(80, marked_right), 25), 0xA9);
    EXPECT_EQ(char_of(shots[2], 80, 25), ' ') << "the page's last cell lies outside the block";
}

TEST_P(large_page, the_wheel_with_shift_scrolls_and_without_it_picks_the_character) {
    keys({keys::ctrl_home});
    repeat(keys::down, 12);
    keys({pc::key_for_char('W'), keys::ctrl_home});
    // Four steps of three rows: the view and the cursor go down to page row 13.
    mouse({wheel(4, 10, 10)}, shift_held);
    look();
    mouse({wheel(-1, 10, 10)}, shift_held);
    look();
    mouse({wheel(1, 10, 10)});
    look();
    run();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(cursors[0].row, GetParam().wheel_row);
    EXPECT_EQ(char_of(shots[0], 1, cursors[0].row), 'W');
    EXPECT_EQ(char_of(shots[1], 1, cursors[1].row), ' ') << "three rows back up";
    EXPECT_EQ(cursors[1].row, cursors[0].row);
    EXPECT_EQ(char_of(shots[2], 1, 25), 0xAA) << "the wheel alone steps the graphics character";
}

TEST_P(large_page, a_changed_page_kept_when_the_painter_dies_is_restored_whole) {
    const std::filesystem::path state = dir.root() / "state";
    const char* was = std::getenv("XDG_STATE_HOME");
    const std::string before = was != nullptr ? was : "";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    keys({keys::ctrl_end});
    keys({pc::key_for_char('Q')});
    input->then([] {
        keep_page_now(); // as a signal handler would while the editor waits
        pc::push_key(0x0000);
    });
    run();
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state)) {
        if (entry.is_regular_file()) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    // Binary text with a SAUCE record of the page's size.
    std::ifstream in(kept[0], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    formats::picture pic;
    ASSERT_TRUE(formats::read_binary_text(bytes, pic).ok);
    EXPECT_EQ(pic.width, GetParam().width);
    EXPECT_EQ(pic.height, GetParam().height);
    EXPECT_EQ(pic.at(pic.width - 1, pic.height - 1).ch, 'Q');

    // The next start offers it: YES, and the page is the kept one, every row and column.
    SetUp();
    shots.clear();
    cursors.clear();
    keys({keys::enter, keys::ctrl_end});
    look();
    mouse_script::run();
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(char_of(shots[0], 80, 25), 'Q');
    EXPECT_EQ(cursors[0].col, 80);
    EXPECT_EQ(cursors[0].row, 25);
    EXPECT_FALSE(std::filesystem::exists(kept[0])) << "a restored page's kept file goes";
}

} // namespace
} // namespace b800::test
