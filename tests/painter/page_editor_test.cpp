/*
 * Runs the page editor on queued keystrokes and checks the characters, attributes and cursor it
 * leaves in the colour text page. A test typically builds a script of key codes, which edit() puts
 * in the key buffer before it starts the editor; the record made at the first wait is the state
 * the assertions read. Columns and rows count from 1, and the cell in column 1 of row 25 shows the
 * indicator while the editor runs. The helpers share one machine, so a test that runs the editor
 * twice needs a fresh machine in between.
 */
#include <string>
#include <string_view>
#include <vector>

#include "b800/input/keys.h"
#include "b800/screen/screen.h"
#include "editor_script.h"
#include "painter/page_editor.h"

namespace b800::test {
namespace {

// A key code holds the scan code in its high byte and the character in its low byte, which is zero
// here because Alt-S gives no character.
constexpr std::uint16_t alt_s = 0x1F00;

using script = editor_script;

// 80 different printable characters, one for each column of a row.
std::string full_row() {
    // The characters run from '!' to 'p' with no space among them, so a blank cell or a shift by
    // one column shows up in a comparison.
    std::string row;
    for (int i = 0; i < 80; ++i) {
        row += static_cast<char>('!' + i);
    }
    return row;
}

class page_editor_test : public headless {
  protected:
    // Runs the editor on the script; returns what the page and cursor were when the keys ran
    // out, after which Esc ends the editor (with N to its question when the page changed).
    static wait_record edit(const script& s) {
        // The whole script is queued before the editor starts, so the editor does not have to wait
        // for a key until the last code has been read.
        for (auto code : s.codes) {
            pc::push_key(code);
        }
        key_waits waits{keys::esc, pc::key_for_char('n')};
        EXPECT_EQ(create_page(), 0);
        // An unchanged page ends after Esc alone, with one record; a changed one asks about saving
        // and makes a second. A third would mean the editor went on waiting after N.
        EXPECT_LE(waits.records().size(), 2u);
        return waits.records().at(0);
    }

    // Row 3 holds full_row(), columns 1-9 in 07h and 10-80 in 08h; the colours are 08h after.
    static script with_full_row_3() {
        const std::string row = full_row();
        // Nine characters leave the cursor in column 10, F5 raises the foreground from 7 to 8, and
        // the other 71 fill columns 10 to 80 exactly. The change of colour at column 10 lets a
        // test see whether attributes move along with characters.
        return std::move(
            script{}.go_to(1, 3).text(row.substr(0, 9)).keys({keys::f5}).text(row.substr(9)));
    }
};

TEST_F(page_editor_test, starts_on_a_cleared_page_typing_in_light_grey) {
    // Filling the page beforehand makes the blank cells below evidence that the editor cleared it.
    write_colour_page(pattern_page());
    auto r = edit(script{}.text("Ab~"));
    EXPECT_EQ(text_of(r.page, 1, 1, 5), "Ab~  ");
    EXPECT_EQ(attr_of(r.page, 1, 1), 0x07);
    EXPECT_EQ(attr_of(r.page, 3, 1), 0x07);
    EXPECT_EQ(text_of(r.page, 12, 1), std::string(80, ' '));
    EXPECT_EQ(char_of(r.page, 1, 25), 0xA9); // the indicator
    EXPECT_EQ(attr_of(r.page, 1, 25), 0x07);
    EXPECT_EQ(r.cursor.col, 4);
    EXPECT_EQ(r.cursor.row, 1);
}

// Five keys are queued and the editor reads four of them: A, B, Esc and the n. The one left over
// is the C, which stays in the buffer for whatever runs next.
TEST_F(page_editor_test, esc_clears_the_screen_and_leaves_later_keys_unread) {
    type_text("AB");
    queue_keys({keys::esc});
    type_text("nC"); // N to the save question the typed page brings
    EXPECT_EQ(create_page(), 0);
    EXPECT_EQ(keys_left(), 1u);
    for (int row = 1; row <= 25; ++row) {
        ASSERT_EQ(row_text(row), std::string(80, ' ')) << "row " << row;
        // The cleared cells are in 0Fh although the drawing attribute is back at 07h, so the two
        // are checked separately.
        ASSERT_EQ(attr_at(1, row), 0x0F);
    }
    EXPECT_EQ(scr.current, 0x07);
    EXPECT_EQ(hardware_cursor().col, 1);
    EXPECT_EQ(hardware_cursor().row, 1);
}

// The column and row are where the cursor must stand after the keys, starting from the top-left
// cell.
struct move_case {
    const char* name;
    std::vector<std::uint16_t> keys;
    int col, row;
};

class cursor_moves : public page_editor_test, public ::testing::WithParamInterface<move_case> {};

TEST_P(cursor_moves, clamp_at_the_edges_of_the_page) {
    script s;
    s.codes = GetParam().keys;
    auto r = edit(s);
    EXPECT_EQ(r.cursor.col, GetParam().col);
    EXPECT_EQ(r.cursor.row, GetParam().row);
}

// The long runs go well past the edge: 30 Downs from row 1 would reach row 31 without the clamp.
// For the way back, End, Right and Left give 80, 80 and 79; a position that ran on to 81 would
// come back to 80 instead. Alt-E is here because its own step down has to be clamped as well.
INSTANTIATE_TEST_SUITE_P(
    table, cursor_moves,
    ::testing::Values(
        move_case{"right_and_down", {keys::right, keys::right, keys::down}, 3, 2},
        move_case{"end", {keys::end}, 80, 1},
        move_case{"end_then_home", {keys::down, keys::end, keys::home}, 1, 2},
        move_case{"left_at_column_1", {keys::left}, 1, 1},
        move_case{"up_at_row_1", {keys::up}, 1, 1},
        move_case{"right_past_column_80", std::vector<std::uint16_t>(100, keys::right), 80, 1},
        move_case{"down_past_row_25", std::vector<std::uint16_t>(30, keys::down), 1, 25},
        // A step past the edge is clamped before the next key, so it does not accumulate.
        move_case{"back_from_past_the_right_edge", {keys::end, keys::right, keys::left}, 79, 1},
        move_case{"back_from_past_row_1", {keys::down, keys::up, keys::up, keys::down}, 1, 2},
        move_case{"alt_e_on_row_25",
                  script{}.repeat(keys::down, 24).keys({keys::right, keys::alt_e}).codes, 2, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// A is written in column 80 and the cursor cannot move on, so B lands on the same cell. The
// neighbouring cell and the start of row 6 are checked to show that the text neither backs up nor
// wraps.
TEST_F(page_editor_test, typing_in_column_80_stays_there_and_overwrites) {
    auto r = edit(script{}.go_to(80, 5).text("AB"));
    EXPECT_EQ(char_of(r.page, 80, 5), 'B');
    EXPECT_EQ(char_of(r.page, 79, 5), ' ');
    EXPECT_EQ(char_of(r.page, 1, 6), ' ');
    EXPECT_EQ(r.cursor.col, 80);
    EXPECT_EQ(r.cursor.row, 5);
}

TEST_F(page_editor_test, insert_mode_pushes_the_rest_of_the_row_right) {
    const std::string row = full_row();
    auto r = edit(with_full_row_3().go_to(10, 3).keys({keys::ins}).text("X"));
    EXPECT_EQ(text_of(r.page, 3, 1, 9), row.substr(0, 9));
    EXPECT_EQ(char_of(r.page, 10, 3), 'X');
    // The X takes column 10, and the 70 characters from row[9] to row[78], once in columns 10 to
    // 79, now stand in columns 11 to 80. The character pushed out is row[79].
    EXPECT_EQ(text_of(r.page, 3, 11), row.substr(9, 70)); // column 80's character is gone
    EXPECT_EQ(attr_of(r.page, 9, 3), 0x07);
    EXPECT_EQ(attr_of(r.page, 11, 3), 0x08); // attributes move with their characters
    EXPECT_EQ(text_of(r.page, 4), std::string(80, ' '));
    EXPECT_EQ(r.cursor.col, 11);
}

// Column 80 has no cells to its right, so there is nothing to shift and the insertion comes down
// to an overwrite.
TEST_F(page_editor_test, insert_mode_in_column_80_replaces_only_that_cell) {
    const std::string row = full_row();
    auto r = edit(with_full_row_3().go_to(80, 3).keys({keys::ins}).text("X"));
    EXPECT_EQ(text_of(r.page, 3, 1, 79), row.substr(0, 79));
    EXPECT_EQ(char_of(r.page, 80, 3), 'X');
    EXPECT_EQ(text_of(r.page, 4), std::string(80, ' ')); // nothing spills into the next row
}

TEST_F(page_editor_test, ins_toggles_back_to_overwrite) {
    const std::string row = full_row();
    auto r = edit(with_full_row_3().go_to(10, 3).keys({keys::ins, keys::ins}).text("X"));
    // Columns 11 to 80 still hold row[10] onwards, so nothing was shifted and only row[9] was
    // replaced.
    EXPECT_EQ(text_of(r.page, 3, 11), row.substr(10));
    EXPECT_EQ(char_of(r.page, 10, 3), 'X');
}

TEST_F(page_editor_test, insert_mode_backspace_pulls_the_row_left) {
    const std::string row = full_row();
    auto r = edit(with_full_row_3().go_to(10, 3).keys({keys::ins, keys::backspace}));
    EXPECT_EQ(text_of(r.page, 3, 1, 8), row.substr(0, 8));
    EXPECT_EQ(text_of(r.page, 3, 9, 70), row.substr(9, 70)); // columns 10-79 onto 9-78
    // The move ends with column 79 as its source and does not blank it, so row[78], an 'o', stands
    // in both column 78 and column 79, while column 80 keeps its 'p'.
    EXPECT_EQ(char_of(r.page, 79, 3), static_cast<std::uint8_t>(row[78]));
    EXPECT_EQ(char_of(r.page, 80, 3), static_cast<std::uint8_t>(row[79]));
    EXPECT_EQ(attr_of(r.page, 9, 3), 0x08);
    EXPECT_EQ(r.cursor.col, 9);
}

// F8 writes over column 10 and Alt-W over column 11, each stepping right. From column 12 on, the
// row is as it was typed, which a shift by either key would have upset.
TEST_F(page_editor_test, drawing_keys_ignore_insert_mode) {
    const std::string row = full_row();
    auto r = edit(with_full_row_3().go_to(10, 3).keys({keys::ins, keys::f8, keys::alt_w}));
    EXPECT_EQ(char_of(r.page, 10, 3), 0xA9);
    EXPECT_EQ(char_of(r.page, 11, 3), 0xC4);
    EXPECT_EQ(text_of(r.page, 3, 12), row.substr(11));
    EXPECT_EQ(r.cursor.col, 12);
}

TEST_F(page_editor_test, overwrite_backspace_blanks_in_light_grey_then_keeps_the_colours) {
    script s;
    // Seven F5 take the foreground from 7 to 0Eh and one F6 takes the background from 0 to 1, so
    // the text is in 1Eh and stands apart from the 07h of a blanked cell.
    s.repeat(keys::f5, 7).keys({keys::f6}).go_to(1, 3).text("ABCDEFGHIJ");
    s.go_to(10, 3).keys({keys::backspace}).go_to(10, 4).keys({keys::backspace}).text("Z");
    auto r = edit(s);
    EXPECT_EQ(char_of(r.page, 9, 3), ' ');
    EXPECT_EQ(attr_of(r.page, 9, 3), 0x07);
    EXPECT_EQ(char_of(r.page, 10, 3), 'J'); // the cell under the cursor stays
    EXPECT_EQ(attr_of(r.page, 8, 3), 0x1E);
    // The next character after a Backspace comes in the selected colours again.
    EXPECT_EQ(char_of(r.page, 9, 4), 'Z');
    EXPECT_EQ(attr_of(r.page, 9, 4), 0x1E);
    EXPECT_EQ(r.cursor.col, 10);
    EXPECT_EQ(r.cursor.row, 4);
}

// Row 1 is tried in overwrite mode and row 2 in insert mode, since the two erase differently: one
// blanks a cell, the other pulls the row left.
TEST_F(page_editor_test, backspace_in_column_1_does_nothing_in_either_mode) {
    auto r = edit(script{}
                      .text("A")
                      .keys({keys::home, keys::backspace})
                      .go_to(1, 2)
                      .text("B")
                      .keys({keys::home, keys::ins, keys::backspace}));
    EXPECT_EQ(text_of(r.page, 1, 1, 2), "A ");
    EXPECT_EQ(text_of(r.page, 2, 1, 2), "B ");
    EXPECT_EQ(r.cursor.col, 1);
    EXPECT_EQ(r.cursor.row, 2);
}

// The low four bits of the attribute are the foreground and the high four the background.
struct colour_case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint8_t attribute;
};

class colour_keys : public page_editor_test, public ::testing::WithParamInterface<colour_case> {};

TEST_P(colour_keys, set_the_attribute_of_typing_and_of_the_indicator) {
    script s;
    s.codes = GetParam().keys;
    auto r = edit(s.text("A"));
    EXPECT_EQ(attr_of(r.page, 1, 1), GetParam().attribute);
    EXPECT_EQ(attr_of(r.page, 1, 25), GetParam().attribute);
    EXPECT_EQ(scr.current, 0x07); // reset on the way out
}

// F5 and F6 each wrap within their own four bits without a carry into the other: nine F5 from 07h
// give 00h, not 10h, and one Shift-F6 gives F7h. Sixteen F6 go once round the backgrounds and end
// where they began.
INSTANTIATE_TEST_SUITE_P(
    table, colour_keys,
    ::testing::Values(
        colour_case{"none", {}, 0x07},
        colour_case{"f5_eight_times", std::vector<std::uint16_t>(8, keys::f5), 0x0F},
        colour_case{"f5_nine_times", std::vector<std::uint16_t>(9, keys::f5), 0x00},
        colour_case{"shift_f5_to_0", std::vector<std::uint16_t>(7, keys::shift_f5), 0x00},
        colour_case{"shift_f5_past_0", std::vector<std::uint16_t>(8, keys::shift_f5), 0x0F},
        colour_case{"f6", {keys::f6}, 0x17}, colour_case{"shift_f6_past_0", {keys::shift_f6}, 0xF7},
        colour_case{"f6_sixteen_times", std::vector<std::uint16_t>(16, keys::f6), 0x07},
        colour_case{
            "yellow_on_blue",
            {keys::f5, keys::f5, keys::f5, keys::f5, keys::f5, keys::f5, keys::f5, keys::f6},
            0x1E}),
    [](const auto& info) { return std::string(info.param.name); });

struct graphic_case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint8_t character;
};

class graphics_character : public page_editor_test,
                           public ::testing::WithParamInterface<graphic_case> {};

// The character is chosen before the cursor moves to column 5, so the indicator and the cell that
// F8 writes must agree on one selection. The end in column 6 shows that F8 steps right as typing
// does.
TEST_P(graphics_character, is_shown_by_the_indicator_and_placed_by_f8) {
    script s;
    s.codes = GetParam().keys;
    auto r = edit(s.go_to(5, 2).keys({keys::f8}));
    EXPECT_EQ(char_of(r.page, 5, 2), GetParam().character);
    EXPECT_EQ(char_of(r.page, 1, 25), GetParam().character);
    EXPECT_EQ(r.cursor.col, 6);
}

// The selection is a ring from A9h to FEh. The distance between its ends is 85, so 85 presses of
// F7 reach FEh and the 86th returns to A9h.
INSTANTIATE_TEST_SUITE_P(
    table, graphics_character,
    ::testing::Values(graphic_case{"first", {}, 0xA9}, graphic_case{"f7", {keys::f7}, 0xAA},
                      graphic_case{"f7_to_the_last",
                                   std::vector<std::uint16_t>(0xFE - 0xA9, keys::f7), 0xFE},
                      graphic_case{"f7_past_the_last",
                                   std::vector<std::uint16_t>(0xFE - 0xA9 + 1, keys::f7), 0xA9},
                      graphic_case{"shift_f7_past_the_first", {keys::shift_f7}, 0xFE},
                      graphic_case{"shift_f7_then_f7", {keys::shift_f7, keys::f7}, 0xA9},
                      graphic_case{"shift_f7_twice", {keys::shift_f7, keys::shift_f7}, 0xFD}),
    [](const auto& info) { return std::string(info.param.name); });

// The step is the cursor's movement after the character is written, with positive values to the
// right and down.
struct box_key_case {
    std::uint16_t key;
    std::uint8_t character;
    int dx, dy;
};

class box_keys : public page_editor_test, public ::testing::WithParamInterface<box_key_case> {};

TEST_P(box_keys, write_their_frame_character_and_step) {
    const auto c = GetParam();
    // Three F5 give 0Ah, so the attribute check cannot pass on the default colour. The cell lies
    // in the middle of the page, where no step meets an edge.
    auto r = edit(script{}.repeat(keys::f5, 3).go_to(40, 12).keys({c.key}));
    EXPECT_EQ(char_of(r.page, 40, 12), c.character);
    EXPECT_EQ(attr_of(r.page, 40, 12), 0x0A);
    EXPECT_EQ(r.cursor.col, 40 + c.dx);
    EXPECT_EQ(r.cursor.row, 12 + c.dy);
}

// The rows follow the keys clockwise around S on the keyboard, each stepping towards the next side
// of a box. Alt-W and Alt-X write the same line but step in opposite directions, and so do Alt-D
// and Alt-A.
INSTANTIATE_TEST_SUITE_P(table, box_keys,
                         ::testing::Values(box_key_case{keys::alt_q, 0xDA, 1, 0},
                                           box_key_case{keys::alt_w, 0xC4, 1, 0},
                                           box_key_case{keys::alt_e, 0xBF, 0, 1},
                                           box_key_case{keys::alt_d, 0xB3, 0, 1},
                                           box_key_case{keys::alt_c, 0xD9, -1, 0},
                                           box_key_case{keys::alt_x, 0xC4, -1, 0},
                                           box_key_case{keys::alt_z, 0xC0, 0, -1},
                                           box_key_case{keys::alt_a, 0xB3, 0, -1}));

// The top edge runs from column 10 to 13 and Alt-E steps down at its end. Alt-D goes down the
// right side, Alt-C and two Alt-X run back to column 10 on row 7, and Alt-Z and Alt-A climb to row
// 5. The cells around the box are checked for strays.
TEST_F(page_editor_test, the_alt_keys_draw_a_box_clockwise_back_to_the_start) {
    auto r = edit(script{}.go_to(10, 5).keys({keys::alt_q, keys::alt_w, keys::alt_w, keys::alt_e,
                                              keys::alt_d, keys::alt_c, keys::alt_x, keys::alt_x,
                                              keys::alt_z, keys::alt_a}));
    EXPECT_EQ(text_of(r.page, 5, 9, 6), " \xDA\xC4\xC4\xBF ");
    EXPECT_EQ(text_of(r.page, 6, 9, 6), " \xB3  \xB3 ");
    EXPECT_EQ(text_of(r.page, 7, 9, 6), " \xC0\xC4\xC4\xD9 ");
    EXPECT_EQ(text_of(r.page, 4, 9, 6), "      ");
    EXPECT_EQ(text_of(r.page, 8, 9, 6), "      ");
    EXPECT_EQ(r.cursor.col, 10);
    EXPECT_EQ(r.cursor.row, 5);
}

TEST_F(page_editor_test, alt_a_in_the_top_left_corner_stays_on_row_1) {
    auto r = edit(script{}.keys({keys::alt_a}));
    EXPECT_EQ(char_of(r.page, 1, 1), 0xB3);
    EXPECT_EQ(r.cursor.col, 1);
    EXPECT_EQ(r.cursor.row, 1);
}

// Q goes to the indicator's cell and is covered there, while R beside it stays visible. The cursor
// still counts both characters and ends in column 3.
TEST_F(page_editor_test, the_indicator_replaces_what_was_typed_in_its_cell) {
    auto r = edit(script{}.go_to(1, 25).text("QR"));
    EXPECT_EQ(char_of(r.page, 1, 25), 0xA9);
    EXPECT_EQ(char_of(r.page, 2, 25), 'R');
    EXPECT_EQ(r.cursor.col, 3);
}

TEST_F(page_editor_test, f9_clears_the_page_and_keeps_the_cursor) {
    auto r = edit(script{}.text("HELLO").go_to(30, 10).text("WORLD").keys({keys::f9}));
    for (int row = 1; row <= 25; ++row) {
        // Row 25 starts at column 2 because the indicator is drawn again in column 1 after the
        // clearing.
        for (int col = row == 25 ? 2 : 1; col <= 80; ++col) {
            ASSERT_EQ(char_of(r.page, col, row), ' ') << col << "," << row;
            ASSERT_EQ(attr_of(r.page, col, row), 0x0F) << col << "," << row;
        }
    }
    EXPECT_EQ(char_of(r.page, 1, 25), 0xA9);
    EXPECT_EQ(r.cursor.col, 35);
    EXPECT_EQ(r.cursor.row, 10);
}

class ignored_keys : public page_editor_test,
                     public ::testing::WithParamInterface<std::uint16_t> {};

// The cursor goes back onto the A before the key is sent, so a key that typed, deleted or pulled
// the row left would alter the text. The first run supplies the page to compare with, and the
// fresh machine gives the second run the same start.
TEST_P(ignored_keys, change_neither_the_page_nor_the_cursor) {
    const auto before = edit(script{}.go_to(5, 5).text("AB").go_to(5, 5));
    fresh_machine();
    const auto after = edit(script{}.go_to(5, 5).text("AB").go_to(5, 5).keys({GetParam()}));
    EXPECT_EQ(after.page, before.page);
    EXPECT_EQ(after.cursor.col, before.cursor.col);
    EXPECT_EQ(after.cursor.row, before.cursor.row);
}

INSTANTIATE_TEST_SUITE_P(table, ignored_keys,
                         ::testing::Values(keys::enter, keys::tab, keys::shift_tab, keys::del,
                                           keys::alt_f1, alt_s, std::uint16_t{0x1E01}, // Ctrl-A
                                           std::uint16_t{0x0E7F},   // Ctrl-Backspace, DEL
                                           std::uint16_t{0x0082})); // é, no key of its own

// Typing goes through the screen state's buffer, the row shifts straight to the colour text
// memory: the editor makes them one page also where the toolkit would be handed another.
class page_address : public page_editor_test,
                     public ::testing::WithParamInterface<pc::machine_config> {};

// The insertion has to shift the A and B typed just before it. If typing and shifting used
// different memory, the shift would miss those letters and the row would not read XAB.
TEST_P(page_address, typing_and_row_shifts_meet_in_the_colour_text_memory) {
    fresh_machine(GetParam());
    auto r = edit(script{}.text("AB").keys({keys::home, keys::ins}).text("X"));
    EXPECT_EQ(text_of(r.page, 1, 1, 4), "XAB ");
}

INSTANTIATE_TEST_SUITE_P(table, page_address,
                         ::testing::Values(pc::machine_config{pc::adapter_kind::mda, 7, false, {}},
                                           pc::machine_config{pc::adapter_kind::vga, 3, true, {}},
                                           pc::machine_config{pc::adapter_kind::cga, 3, false, {}}),
                         [](const auto& info) {
                             // The shadow buffer is tested first because that case is named after
                             // it and not after its VGA adapter; the other two are told apart by
                             // adapter.
                             return std::string(info.param.shadow_buffer ? "shadow_buffer"
                                                : info.param.adapter == pc::adapter_kind::mda
                                                    ? "monochrome"
                                                    : "cga");
                         });

} // namespace
} // namespace b800::test
