/*
 * Drives getfield and win_getfield with simulated keys and checks the returned key, the text, the
 * cursor column and the screen during the edit. A test sets up the caller's buffer and column,
 * supplies keys, then calls the editor, which works until an ending key arrives. Keys come either
 * in one batch before the call or from at_wait steps, which run in the order they were registered
 * when the editor waits for a key. Such a step must push keys itself, or the edit cannot go on.
 */
#include <array>
#include <cstring>
#include <string>

#include "b800/pc/heap.h"
#include "field_fixture.h"
#include "field_keys.h"

namespace b800::test {
namespace {

// Columns count from 1: for "abc", 1 is the a and 4 the place behind the c. The last entry of keys
// is also the value expected in ended_by.
struct edit_case {
    const char* name;
    const char* text;
    int maxchar;
    std::int16_t cursor;
    key_list keys;
    std::uint16_t ended_by;
    const char* result;
    std::int16_t cursor_after;
};

class field_edit : public field_test {};

TEST_F(field_edit, keys_edit_the_text_and_leave_the_cursor_column) {
    // The row with 0x0102 has a low byte of 2, so X replaces the b and the cursor moves on to 3.
    // In the esc row, "de" takes the cursor from 4 to 6 and Left to 5; the text goes back to
    // "abc", yet column 5 is kept although it lies beyond the end.
    const edit_case cases[] = {
        {"overwrite on a character", "abc", 10, 1, seq("X", keys::enter), keys::enter, "Xbc", 2},
        {"append at the end", "abc", 10, 4, seq("X", keys::enter), keys::enter, "abcX", 5},
        {"full text still overwritten", "abcdefghij", 10, 1, seq("XY", keys::enter), keys::enter,
         "XYcdefghij", 3},
        {"full text takes nothing at the end", "abcdefghij", 10, 11, seq("X", keys::enter),
         keys::enter, "abcdefghij", 11},
        {"full text takes nothing in insert mode", "abcdefghij", 10, 5,
         seq(keys::ins, "X", keys::enter), keys::enter, "abcdefghij", 5},
        {"insert in the middle", "abc", 10, 2, seq(keys::ins, "X", keys::enter), keys::enter,
         "aXbc", 3},
        {"insert mode toggled back to overwrite", "abc", 10, 2,
         seq(keys::ins, keys::ins, "X", keys::enter), keys::enter, "aXc", 3},
        {"backspace at column 1", "abc", 10, 1, seq(keys::backspace, keys::enter), keys::enter,
         "abc", 1},
        {"backspace in the middle", "abc", 10, 3, seq(keys::backspace, keys::enter), keys::enter,
         "ac", 2},
        {"backspace at the end", "abc", 10, 4, seq(keys::backspace, keys::enter), keys::enter, "ab",
         3},
        {"other keys ignored", "abc", 10, 2,
         seq(keys::del, keys::up, keys::f1, 0x00E1, keys::enter), keys::enter, "abc", 2},
        {"home and end", "abc", 10, 2, seq(keys::home, "X", keys::end, "Y", keys::enter),
         keys::enter, "XbcY", 5},
        {"movement stays within the text", "ab", 10, 1,
         seq(keys::left, keys::right, keys::right, keys::right, "Z", keys::enter), keys::enter,
         "abZ", 4},
        {"tab accepts", "abc", 10, 4, seq("d", keys::tab), keys::tab, "abcd", 5},
        {"shift-tab accepts", "abc", 10, 4, seq("d", keys::shift_tab), keys::shift_tab, "abcd", 5},
        {"esc discards and keeps the column", "abc", 10, 4, seq("de", keys::left, keys::esc),
         keys::esc, "abc", 5},
        {"column 0 starts on the first character", "abc", 10, 0, seq("X", keys::enter), keys::enter,
         "Xbc", 2},
        {"a negative column starts on the first character", "abc", 10, -7, seq(keys::enter),
         keys::enter, "abc", 1},
        {"a column beyond the text starts after it", "abc", 10, 50, seq("X", keys::enter),
         keys::enter, "abcX", 5},
        {"only the low byte of the column counts", "abc", 10, 0x0102, seq("X", keys::enter),
         keys::enter, "aXc", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<char, 130> str{};
        std::strcpy(str.data(), c.text);
        std::int16_t column = c.cursor;
        // The keys must be in the queue before the call, since getfield returns only after it has
        // read an ending key.
        push_all(c.keys);
        EXPECT_EQ(getfield(str.data(), c.maxchar, &column), c.ended_by);
        EXPECT_STREQ(str.data(), c.result);
        EXPECT_EQ(column, c.cursor_after);
        // An empty queue shows that the edit ended on the last key and not on an earlier one.
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST_F(field_edit, redraws_row_one_with_the_cursor_and_its_shape) {
    // The interior covers columns 10 to 20 of row 5: ten for the text and one for the cursor
    // behind a full text.
    win_make(10, 5, 11, 1, "", "", 0x07, 0x1E);
    char str[11] = "abc";
    std::int16_t column = 2;
    // Column 2 of a text that starts at screen column 10 is screen column 11.
    at_wait([] {
        EXPECT_EQ(row_text(5, 10, 11), "abc        ");
        EXPECT_EQ(attr_at(10, 5), 0x1E);
        EXPECT_EQ(hardware_cursor().col, 11);
        EXPECT_EQ(hardware_cursor().row, 5);
        EXPECT_EQ(hardware_cursor().start, 6); // overwrite mode: normal cursor
        push_all(seq(keys::ins, "X"));
    });
    // Ins and X have been read by now: the X went in before the b, so the cursor is at column 3,
    // screen column 12.
    at_wait([] {
        EXPECT_EQ(row_text(5, 10, 11), "aXbc       ");
        EXPECT_EQ(hardware_cursor().col, 12);
        EXPECT_EQ(hardware_cursor().start, 0); // insert mode: block cursor
        push_all(seq(keys::enter));
    });
    EXPECT_EQ(getfield(str, 10, &column), keys::enter);
    EXPECT_TRUE(all_steps_ran());
}

TEST_F(field_edit, win_getfield_edits_in_its_own_window_and_restores_what_was_there) {
    // The dots in 0x07 show up any cell that is not put back, and 0x5A, used nowhere else here,
    // shows whether the current attribute is restored.
    scr.current = 0x07;
    print(1, 8, std::string(80, '.').c_str());
    scr.current = 0x5A;
    char str[11] = "abc";
    std::int16_t column = 1;
    at_wait([] {
        EXPECT_EQ(row_text(8, 19, 13), ".abc        .");
        EXPECT_EQ(attr_at(20, 8), 0x4F);
        EXPECT_EQ(attr_at(30, 8), 0x4F);
        EXPECT_EQ(attr_at(31, 8), 0x07);
        EXPECT_EQ(hardware_cursor().col, 20);
        push_all(seq("X", keys::tab));
    });
    // A limit of 10 gives a window of 11 columns, 20 to 30; the dots at 19 and 31 stay visible
    // because there is no frame.
    EXPECT_EQ(win_getfield(20, 8, "", "", 0x11, 0x4F, str, 10, &column), keys::tab);
    EXPECT_STREQ(str, "Xbc");
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row_text(8), std::string(80, '.'));
    EXPECT_EQ(scr.current, 0x5A);
    EXPECT_EQ(scr.ptr, 0);
}

TEST_F(field_edit, win_getfield_with_the_window_table_full_edits_in_the_active_window) {
    for (int i = 0; i < 15; ++i) {
        ASSERT_GE(win_make(1 + i, 1, 5, 1, "", "", 0x07, 0x07), 0);
    }
    const int top = scr.active;
    char str[6] = "ab";
    std::int16_t column = 3;
    push_all(seq("c", keys::enter));
    EXPECT_EQ(win_getfield(30, 10, "", "", 0x11, 0x4F, str, 5, &column), keys::enter);
    EXPECT_STREQ(str, "abc");
    // An unchanged count and active window show that the call did not remove one of the caller's
    // windows in place of its own.
    EXPECT_EQ(scr.ptr, 15);
    EXPECT_EQ(scr.active, top);
}

TEST_F(field_edit, an_unobtainable_working_copy_ends_the_edit_as_esc) {
    char str[11] = "abc";
    std::int16_t column = 2;
    const auto live = pc::heap_live_blocks();
    // No key is pushed, so the Esc below can come only from the refused allocation. The block
    // count was taken before the call to reveal a leak on this path.
    pc::heap_fail_next(1);
    EXPECT_EQ(getfield(str, 10, &column), keys::esc);
    EXPECT_STREQ(str, "abc");
    EXPECT_EQ(column, 2);
    EXPECT_EQ(pc::heap_live_blocks(), live);
}

} // namespace
} // namespace b800::test
