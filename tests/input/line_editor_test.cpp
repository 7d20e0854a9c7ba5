/*
 * Feeds scripted keys to the line editors getxs, getxxs, getfield and win_gets on a fresh headless
 * machine and checks the key returned, the text, the screen row and the cursor. The table tests
 * queue a whole script and the closing Enter before the call, then look at the outcome. The step
 * tests hand out keys from the machine's key_wait hook instead, so they can look at the screen
 * while the editor is still running. Editors are passed as plain functions of one shape, with
 * small adapters for getfield and win_gets, so one test body serves several of them.
 */
#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "b800/input/field.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/pc/heap.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/window.h"
#include "support/headless.h"

namespace b800::test {
namespace {

using editor = std::uint16_t (*)(char*, int);

// Key scripts: [L] Left, [R] Right, [H] Home, [E] End, [I] Ins, [B] Backspace, [D] Del,
// [T] Tab, [X] a box-drawing character from the numeric keypad; anything else is typed.
std::vector<std::uint16_t> script_keys(const char* script) {
    std::vector<std::uint16_t> keys;
    for (const char* p = script; *p != '\0'; ++p) {
        // The tests run left to right and stop at the terminating zero, so an unfinished bracket
        // at the end of a script is not read past. It is typed as it stands: "a[L" gives three
        // characters.
        if (p[0] == '[' && p[1] != '\0' && p[2] == ']') {
            switch (p[1]) {
            case 'L':
                keys.push_back(b800::keys::left);
                break;
            case 'R':
                keys.push_back(b800::keys::right);
                break;
            case 'H':
                keys.push_back(b800::keys::home);
                break;
            case 'E':
                keys.push_back(b800::keys::end);
                break;
            case 'I':
                keys.push_back(b800::keys::ins);
                break;
            case 'B':
                keys.push_back(b800::keys::backspace);
                break;
            case 'D':
                keys.push_back(b800::keys::del);
                break;
            case 'T':
                keys.push_back(b800::keys::tab);
                break;
            case 'X':
                // The high byte, where a scan code would be, is 0 and the low byte is the
                // character 0xB3.
                keys.push_back(0x00B3);
                break;
            default:
                // The test is marked as failed but goes on, and the token is skipped like a known
                // one.
                ADD_FAILURE() << "unknown key " << p[1];
            }
            // Together with the ++p of the loop this steps over the three characters of the token.
            p += 2;
        } else {
            // The cast keeps a character above 127 from becoming a negative number where char is
            // signed.
            keys.push_back(pc::key_for_char(static_cast<std::uint8_t>(*p)));
        }
    }
    return keys;
}

// Keys go behind those already queued, so an Enter or Esc pushed after this call ends the script.
void queue_script(const char* script) {
    for (auto key : script_keys(script)) {
        pc::push_key(key);
    }
}

class line_editor_test : public ::testing::Test {
  protected:
    // A framed window whose interior is columns 11-40 of row 5.
    void SetUp() override {
        fresh_machine();
        init_qwrite();
        // The result is the window's number. This one is 1, so a second window opened by a test is
        // number 2 and scr.ptr returns to 1 when that closes.
        ASSERT_EQ(win_make(11, 5, 30, 1, single_frame, nullptr, 0x07, 0x1F), 1);
    }
    static std::string row(int length = 30) { return row_text(5, 11, length); }
    static int column() { return hardware_cursor().col - 10; }
};

struct edit_case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    editor edit;
    const char* text;
    // The limit handed to the editor, which may be smaller than the length of the text.
    int maxchar;
    const char* script;
    const char* result;
};

class line_edits : public line_editor_test, public ::testing::WithParamInterface<edit_case> {};

TEST_P(line_edits, give_the_edited_text_on_enter) {
    const auto& c = GetParam();
    std::array<char, 64> buffer{};
    std::strcpy(buffer.data(), c.text);
    queue_script(c.script);
    pc::push_key(keys::enter);
    EXPECT_EQ(c.edit(buffer.data(), c.maxchar), keys::enter);
    EXPECT_STREQ(buffer.data(), c.result);
    // An empty queue shows that the editor took the whole script and returned on the final Enter,
    // not earlier.
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(row(static_cast<int>(std::strlen(c.result))), c.result);
}

// getxs starts behind the text and overwrites until Ins. In a full text it still overwrites, as
// that adds no length: with "abcde" and a limit of 5, Home X Y gives "XYcde", while the Z typed
// after End is refused. The same rule lets X replace the a in "abcdef" under a limit of 3. In
// insert mode a full text takes nothing at all.
INSTANTIATE_TEST_SUITE_P(
    getxs, line_edits,
    ::testing::Values(
        edit_case{"enter_without_changes", getxs, "hello", 10, "", "hello"},
        edit_case{"overwrite_replaces_in_a_full_text", getxs, "abcde", 5, "[H]XY[E]Z", "XYcde"},
        edit_case{"insert_takes_nothing_into_a_full_text", getxs, "abcde", 5, "[I][H]X[E]Y",
                  "abcde"},
        edit_case{"insert_in_the_middle", getxs, "abc", 10, "[L][L][I]XY", "aXYbc"},
        edit_case{"typing_at_the_end_appends", getxs, "ab", 5, "cd", "abcd"},
        edit_case{"appending_stops_at_maxchar", getxs, "", 3, "abcd", "abc"},
        edit_case{"backspace_at_column_1_does_nothing", getxs, "abc", 10, "[H][B]X", "Xbc"},
        edit_case{"backspace_from_the_end", getxs, "abc", 10, "[B][B]", "a"},
        edit_case{"backspace_in_the_middle", getxs, "abcd", 10, "[L][B]", "abd"},
        edit_case{"del_tab_and_high_characters_do_nothing", getxs, "abc", 10, "[D][T][X]", "abc"},
        edit_case{"left_stops_at_the_start", getxs, "ab", 5, "[H][L][L]X", "Xb"},
        edit_case{"right_stops_after_the_end", getxs, "ab", 5, "[H][R][R][R][R]c", "abc"},
        edit_case{"ins_twice_is_overwrite_again", getxs, "abc", 10, "[H][I][I]X", "Xbc"},
        edit_case{"a_text_longer_than_maxchar_is_not_lengthened", getxs, "abcdef", 3, "[E]g[H]X",
                  "Xbcdef"}),
    [](const auto& info) { return std::string(info.param.name); });

// getxxs starts on the first character, so the scripts use Right where those of getxs use Left. A
// full text refuses overwriting too: "abcde" with a limit of 5 ignores X and Y even in its middle.
// Backspace removes the character before the cursor: two Rights in "abcd" reach the c, and the b
// goes.
INSTANTIATE_TEST_SUITE_P(
    getxxs, line_edits,
    ::testing::Values(
        edit_case{"enter_without_changes", getxxs, "hello", 10, "", "hello"},
        edit_case{"a_full_text_refuses_overwriting", getxxs, "abcde", 5, "XY", "abcde"},
        edit_case{"a_full_text_refuses_inserting", getxxs, "abcde", 5, "[I]X[E]Y", "abcde"},
        edit_case{"overwrite_from_the_first_character", getxxs, "abc", 10, "XY", "XYc"},
        edit_case{"insert_in_the_middle", getxxs, "abc", 10, "[R][I]XY", "aXYbc"},
        edit_case{"typing_at_the_end_appends", getxxs, "ab", 5, "[E]cd", "abcd"},
        edit_case{"appending_stops_at_maxchar", getxxs, "", 3, "abcd", "abc"},
        edit_case{"backspace_at_index_0_does_nothing", getxxs, "abc", 10, "[B]X", "Xbc"},
        edit_case{"backspace_from_the_end", getxxs, "abc", 10, "[E][B][B]", "a"},
        edit_case{"backspace_in_the_middle", getxxs, "abcd", 10, "[R][R][B]", "acd"},
        edit_case{"del_tab_and_high_characters_do_nothing", getxxs, "abc", 10, "[D][T][X]", "abc"},
        edit_case{"left_stops_at_the_start", getxxs, "ab", 5, "[L]X", "Xb"},
        edit_case{"right_stops_after_the_end", getxxs, "ab", 5, "[R][R][R]c", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

class line_cancel : public line_editor_test, public ::testing::WithParamInterface<editor> {};

TEST_P(line_cancel, esc_leaves_the_callers_buffer_byte_for_byte) {
    std::array<char, 32> buffer;
    // Known bytes behind the text let the comparison of all 32 bytes catch a write past the
    // terminating zero as well.
    buffer.fill('\xA5');
    std::strcpy(buffer.data(), "abc");
    const auto before = buffer;
    // Deletes, appends, inserts and overwrites before Esc, so the buffer stays whole only if the
    // edits go to a working copy.
    queue_script("[B]xyz[I]Q[H]W[E][B]");
    pc::push_key(keys::esc);
    EXPECT_EQ(GetParam()(buffer.data(), 20), keys::esc);
    EXPECT_EQ(buffer, before);
}

TEST_P(line_cancel, an_unobtainable_working_copy_is_an_esc_that_reads_no_key) {
    char text[8] = "abc";
    queue_script("xyz");
    pc::push_key(keys::enter);
    // Makes the next allocation fail, which is the editor's working copy. The three letters and
    // the Enter must then all still be queued.
    pc::heap_fail_next(1);
    EXPECT_EQ(GetParam()(text, 7), keys::esc);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(keys_left(), 4u);
}

TEST_P(line_cancel, an_oversized_limit_is_held_to_sixteen_bits) {
    // The caller's buffer only needs room for what is typed; the limit itself must not overflow
    // the editor's arithmetic.
    char text[16] = "";
    queue_script("cd");
    pc::push_key(keys::enter);
    // Adding even 1 to this limit in an int would overflow.
    EXPECT_EQ(GetParam()(text, INT_MAX), keys::enter);
    EXPECT_STREQ(text, "cd");
}

// A function pointer has no readable name, so the position in the list chooses it; the order of
// the two must agree in both places.
INSTANTIATE_TEST_SUITE_P(editors, line_cancel, ::testing::Values(getxs, getxxs),
                         [](const auto& info) { return info.index == 0 ? "getxs" : "getxxs"; });

// Checks the row and the cursor each time the editor waits for a key, then gives it the keys
// of the next step; Enter after the last.
struct view_step {
    // An empty script presses nothing and checks the state as it is.
    const char* script;
    const char* shown; // the row as far as it is given
    // Counted from 1.
    int column;        // of the cursor, within the window
    // First scan line of the cursor's shape; -1 leaves it unchecked.
    int cursor_start = -1;
};

// The hook is called when the editor has used up its keys. Each call checks the step fed by the
// call before and then feeds the next, so n steps take n + 1 calls, the last of which sends Enter.
// The hook holds references to the locals of this call and may run only while the editor does.
void run_steps(editor edit, char* text, int maxchar, int row, int first_column,
               const std::vector<view_step>& steps) {
    std::size_t next = 0;
    pc::current().key_wait = [&](const char*) {
        // At the first wait no step has been fed, so there is nothing to check.
        if (next > 0) {
            const view_step& s = steps[next - 1];
            EXPECT_EQ(row_text(row, first_column, static_cast<int>(std::strlen(s.shown))), s.shown)
                << "after " << s.script;
            EXPECT_EQ(hardware_cursor().col - first_column + 1, s.column) << "after " << s.script;
            if (s.cursor_start >= 0) {
                EXPECT_EQ(hardware_cursor().start, s.cursor_start) << "after " << s.script;
            }
        }
        if (next < steps.size()) {
            queue_script(steps[next++].script);
            // The wait needs some key to go on, and 0x0000 is one that changes neither the text
            // nor the cursor.
            if (keys_left() == 0) {
                // A step without keys checks the state the editor starts in.
                pc::push_key(0x0000);
            }
        } else {
            pc::push_key(keys::enter);
        }
    };
    EXPECT_EQ(edit(text, maxchar), keys::enter);
    // Catches an editor that returned before all the steps were fed.
    EXPECT_EQ(next, steps.size());
}

TEST_F(line_editor_test, getxs_starts_after_the_text_and_shows_the_mode_in_the_cursor) {
    char text[21] = "abc";
    run_steps(getxs, text, 20, 5, 11,
              {{"", "abc", 4, 6},
               {"[I]", "abc", 4, 0},
               {"[H]X", "Xabc", 2, 0},
               {"[I]", "Xabc", 2, 6},
               {"[E][B]", "Xab ", 4, 6}});
    EXPECT_STREQ(text, "Xab");
}

TEST_F(line_editor_test, getxxs_starts_on_the_first_character_and_keeps_the_shape_until_ins) {
    cursor(2);
    char text[21] = "abc";
    run_steps(
        getxxs, text, 20, 5, 11,
        {{"", "abc", 1, 0}, {"[R]", "abc", 2, 0}, {"[I]", "abc", 2, 0}, {"[I]", "abc", 2, 6}});
}

// A window of 10 columns shows 9 characters and keeps the last column for the cursor. Nine Rights
// from Home reach column 10 without scrolling; the tenth moves the text by one. On the way back
// the text scrolls only when the cursor would leave column 1. Backspace after the Z does not
// scroll back, so the cursor drops to column 9. In the last step it removes the A, and the text
// then starts with B.
TEST_F(line_editor_test, getxxs_scrolls_a_long_text_through_the_window) {
    ASSERT_EQ(win_make(11, 10, 10, 1, "", nullptr, 0, 0x1F), 2);
    char text[41] = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    run_steps(getxxs, text, 40, 10, 11,
              {
                  {"", "ABCDEFGHI ", 1},
                  {"[E]", "QRSTUVWXY ", 10},
                  {"[R]", "QRSTUVWXY ", 10}, // at the end already
                  {"[H]", "ABCDEFGHI ", 1},
                  {"[R][R][R][R][R][R][R][R][R]", "ABCDEFGHI ", 10},
                  {"[R]", "BCDEFGHIJ ", 10},
                  {"[L][L][L][L][L][L][L][L][L]", "BCDEFGHIJ ", 1},
                  {"[L]", "ABCDEFGHI ", 1},
                  {"[L]", "ABCDEFGHI ", 1},
                  {"[E]Z", "RSTUVWXYZ ", 10},
                  {"[B]", "RSTUVWXY  ", 9},
                  {"[H][R][B]", "BCDEFGHIJ ", 1},
              });
    EXPECT_STREQ(text, "BCDEFGHIJKLMNOPQRSTUVWXY");
}

// The window shows width - 1 characters; End puts the cursor behind the last one and scrolls
// only as far as that needs: a text of width - 1 characters stays whole, one of exactly width
// characters loses its first.
TEST_F(line_editor_test, getxxs_end_at_the_edge_of_the_window) {
    ASSERT_EQ(win_make(11, 10, 10, 1, "", nullptr, 0, 0x1F), 2);
    struct edge {
        const char* text;
        const char* shown;
        int column;
    };
    for (const edge& e :
         {edge{"ABCDEFGHI", "ABCDEFGHI ", 10}, edge{"ABCDEFGHIJ", "BCDEFGHIJ ", 10}}) {
        SCOPED_TRACE(e.text);
        char text[41];
        std::strcpy(text, e.text);
        // Behind 9 characters the cursor fits in column 10; behind 10 it would need column 11, so
        // the text moves by one.
        run_steps(getxxs, text, 40, 10, 11, {{"[E]", e.shown, e.column}});
    }
}

TEST_F(line_editor_test, win_gets_opens_a_window_one_column_wider_than_the_text) {
    // The whole text screen, 80 * 25 cells of 2 bytes, kept to show that closing the window
    // restores every cell.
    const auto screen = std::vector<std::uint8_t>(display_memory(), display_memory() + 4000);
    char text[41] = "hello";
    // Shows that the hook ran; otherwise the checks inside it could be skipped without a failure.
    bool checked = false;
    pc::current().key_wait = [&](const char*) {
        checked = true;
        EXPECT_EQ(scr.ptr, 2);
        const window_structure& win = w[scr.active];
        EXPECT_EQ(win.top, 12);
        EXPECT_EQ(win.bottom, 12);
        EXPECT_EQ(win.left, 20);
        // Columns 20 to 60 are 41 for a limit of 40: the extra one holds the cursor behind a full
        // text.
        EXPECT_EQ(win.right, 60);
        EXPECT_EQ(char_at(19, 11), 0xDA);
        EXPECT_EQ(char_at(61, 13), 0xD9);
        // The title is centred over the 41 columns: 20 + (41 - 5) / 2 = 38.
        EXPECT_EQ(row_text(11, 38, 5), "email");
        EXPECT_EQ(row_text(12, 20, 6), "hello ");
        EXPECT_EQ(attr_at(20, 12), 0x3F);
        queue_script("[B]p!");
        pc::push_key(keys::enter);
    };
    EXPECT_EQ(win_gets(20, 12, single_frame, "email", 0x4E, 0x3F, text, 40), keys::enter);
    EXPECT_TRUE(checked);
    EXPECT_STREQ(text, "hellp!");
    EXPECT_EQ(scr.ptr, 1);
    EXPECT_EQ((std::vector<std::uint8_t>(display_memory(), display_memory() + 4000)), screen);
    EXPECT_EQ(scr.current, 0x3F); // left as the editor's window set it
}

TEST_F(line_editor_test, win_gets_without_a_window_edits_in_the_active_one) {
    char text[11] = "ab";
    type_text("c");
    pc::push_key(keys::enter);
    // Only one allocation fails, so the editor's working copy, taken after it, succeeds and
    // editing goes on in the fixture's window.
    pc::heap_fail_next(1); // the save buffer of the window below
    EXPECT_EQ(win_gets(20, 12, single_frame, nullptr, 0x4E, 0x3F, text, 10), keys::enter);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(scr.ptr, 1);
    EXPECT_EQ(row(3), "abc");
}

// getfield and win_gets in the shape of the other editors: the field's cursor starts after the
// text, as a freshly offered name's does.
std::uint16_t field_after_text(char* str, int maxchar) {
    // Positions count from 1, so for the 8 characters of "page.scn" the cursor starts at 9.
    auto column = static_cast<std::int16_t>(std::strlen(str) + 1);
    return getfield(str, maxchar, &column);
}
std::uint16_t entry_window(char* str, int maxchar) {
    return win_gets(20, 10, single_frame, "", 0x07, 0x1F, str, maxchar);
}

// Both results stand side by side. Where they are equal, the first key was one that keeps the
// offered text, or nothing was offered.
struct offered_case {
    const char* name;
    editor edit;
    const char* text;
    const char* script;
    const char* replacing; // the result with the option on
    const char* editing;   // with it off
};

class offered_texts : public line_editor_test,
                      public ::testing::WithParamInterface<offered_case> {};

TEST_P(offered_texts, are_replaced_by_typing_only_when_the_option_is_on) {
    const auto& c = GetParam();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "option on" : "option off");
        // Set anew for each round and put back at its end, so the option does not leak into other
        // tests.
        const scoped_restore option(typing_replaces_offered_text, on);
        std::array<char, 32> buffer{};
        std::strcpy(buffer.data(), c.text);
        queue_script(c.script);
        pc::push_key(keys::enter);
        EXPECT_EQ(c.edit(buffer.data(), 20), keys::enter);
        EXPECT_STREQ(buffer.data(), on ? c.replacing : c.editing);
        EXPECT_EQ(keys_left(), 0u);
    }
}

// Only a character typed as the first key replaces the text; after another key first, even a Del
// that changes nothing, typing edits it as usual. With "ab" and the script xy, Home, z, the x
// replaces the text, y is appended and z overwrites the x: "zy". With the option off the same keys
// give "zbxy".
INSTANTIATE_TEST_SUITE_P(
    editors, offered_texts,
    ::testing::Values(
        offered_case{"getxs_typed", getxs, "c:\\page.scn", "short", "short", "c:\\page.scnshort"},
        offered_case{"getxs_typed_twice_after_the_first", getxs, "ab", "xy[H]z", "zy", "zbxy"},
        offered_case{"getxs_backspace_keeps", getxs, "page.scn", "[B]x", "page.scx", "page.scx"},
        offered_case{"getxs_del_keeps", getxs, "page.scn", "[D]x", "page.scnx", "page.scnx"},
        offered_case{"getxs_home_keeps", getxs, "page.scn", "[H]P", "Page.scn", "Page.scn"},
        offered_case{"getxs_left_keeps", getxs, "page.scn", "[L]x", "page.scx", "page.scx"},
        offered_case{"getxs_ins_keeps", getxs, "page.scn", "[I][H]x", "xpage.scn", "xpage.scn"},
        offered_case{"getxs_nothing_offered", getxs, "", "ab", "ab", "ab"},
        offered_case{"getxxs_typed", getxxs, "page.scn", "new", "new", "newe.scn"},
        offered_case{"getxxs_end_keeps", getxxs, "page.scn", "[E]x", "page.scnx", "page.scnx"},
        offered_case{"getxxs_right_keeps", getxxs, "page.scn", "[R]X", "pXge.scn", "pXge.scn"},
        offered_case{"getfield_typed", field_after_text, "page.scn", "new", "new", "page.scnnew"},
        offered_case{"getfield_backspace_keeps", field_after_text, "page.scn", "[B]x", "page.scx",
                     "page.scx"},
        offered_case{"win_gets_typed", entry_window, "page.scn", "new", "new", "page.scnnew"},
        offered_case{"win_gets_end_keeps", entry_window, "page.scn", "[E]x", "page.scnx",
                     "page.scnx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(line_editor_test, an_offered_text_is_shown_until_the_first_key_and_gone_after_it) {
    const scoped_restore option(typing_replaces_offered_text, true);
    char text[32] = "c:\\pages\\old.scn";
    // The offered text has 16 characters, so the cursor waits in column 17. After the n the row
    // must be blank behind it, which shows that the old text is gone from the screen and not only
    // from the buffer.
    run_steps(getxs, text, 20, 5, 11, {{"", "c:\\pages\\old.scn", 17}, {"n", "n   ", 2}});
    EXPECT_STREQ(text, "n");
}

} // namespace
} // namespace b800::test
