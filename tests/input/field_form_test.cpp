/*
 * Takes whole forms through field_make, field_input and field_delete and checks layout, movement
 * between fields, cursor memory and buffer ownership. A form is an array ended by an entry whose
 * first member is null. field_make swaps the string pointers for heap buffers, field_input edits
 * those until Enter, and field_delete frees them, so the results have to be read before the
 * delete. Keys are pushed ahead of field_input or from at_wait steps, because the call does not
 * return between fields.
 */
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "b800/pc/heap.h"
#include "b800/pc/process.h"
#include "field_fixture.h"
#include "field_keys.h"

namespace b800::test {
namespace {

// Both differ from the window's own 0x1F, so an attribute check can tell a text at rest, a text
// being edited and plain window background apart.
constexpr std::uint8_t normal = 0x1E;
constexpr std::uint8_t hilight = 0x70;

class field_form : public field_test {};

// Every cell of the display, to compare before and after a form.
std::vector<std::uint8_t> whole_display() {
    // 80 by 25 cells of two bytes each, character and attribute, make 4000 bytes.
    return {display_memory(), display_memory() + 4000};
}

TEST_F(field_form, lays_out_the_form_and_edits_each_field_over_its_text) {
    // Rows 1 to 25 get the letters b to z, so a row restored in the wrong place would differ from
    // the copy taken below.
    for (int r = 1; r <= 25; ++r) {
        print(1, r, std::string(80, static_cast<char>('a' + r)).c_str());
    }
    const auto before = whole_display();
    char name[] = "Ann";
    field_structure form[] = {
        {"Name:", name, "Your name", 0, 30, 1, 2},
        {"Town", nullptr, nullptr, 1, 34, 2, 5},
        {nullptr},
    };
    field_make(form);
    at_wait([] {
        // Interior 42 x 7 at (10, 4): the widest field is 4 + 2 + 34, the lowest row 5.
        EXPECT_EQ(char_at(9, 3), 0xDA);
        // The interior spans columns 10 to 51 and rows 4 to 10, which puts the frame at columns 9
        // and 52 and rows 3 and 11.
        EXPECT_EQ(char_at(52, 3), 0xBF);
        EXPECT_EQ(char_at(9, 11), 0xC0);
        EXPECT_EQ(char_at(52, 11), 0xD9);
        EXPECT_EQ(attr_at(9, 3), 0x1F);
        EXPECT_NE(row_text(3).find("Form"), std::string::npos);
        EXPECT_EQ(row_text(5, 10, 7), " Name: ");
        // The blank before the prompt keeps the window's colour; the prompt itself, from column
        // 11, is in the normal one.
        EXPECT_EQ(attr_at(10, 5), 0x1F);
        EXPECT_EQ(attr_at(11, 5), normal);
        // The field being edited: its text from interior column 8, max + 1 columns in hilight.
        EXPECT_EQ(row_text(5, 17, 4), "Ann ");
        EXPECT_EQ(attr_at(17, 5), hilight);
        // With a limit of 30 the highlight is 31 columns wide, 17 to 47, and column 48 is window
        // background again.
        EXPECT_EQ(attr_at(47, 5), hilight);
        EXPECT_EQ(attr_at(48, 5), 0x1F);
        EXPECT_EQ(row_text(8, 12, 4), "Town");
        // A field that has not been visited yet has no coloured text area; the step after Tab
        // finds it highlighted.
        EXPECT_EQ(attr_at(17, 8), 0x1F);
        // The info line, centred on row 25.
        EXPECT_EQ(row_text(25, 35, 11), " Your name ");
        EXPECT_EQ(attr_at(36, 25), normal);
        EXPECT_EQ(attr_at(1, 25), 0x1F);
        EXPECT_EQ(hardware_cursor().col, 17);
        EXPECT_EQ(hardware_cursor().row, 5);
        push_all(seq(keys::tab));
    });
    at_wait([] {
        EXPECT_EQ(row_text(25), std::string(80, ' ')); // no info text
        // Leaving a field repaints its text from the highlight to the normal attribute.
        EXPECT_EQ(attr_at(17, 5), normal);
        EXPECT_EQ(attr_at(17, 8), hilight);
        EXPECT_EQ(hardware_cursor().col, 17);
        EXPECT_EQ(hardware_cursor().row, 8);
        push_all(seq("Rome", keys::enter));
    });
    field_input(form, 10, 4, normal, hilight, "Form");
    EXPECT_TRUE(all_steps_ran());
    EXPECT_STREQ(form[0].string, "Ann");
    EXPECT_STREQ(form[1].string, "Rome");
    EXPECT_EQ(form[0].cursor_loc, 1);
    EXPECT_EQ(form[1].cursor_loc, 5);
    // The comparison takes in row 25 as well, so the info line has to be put back along with the
    // window.
    EXPECT_EQ(whole_display(), before);
    EXPECT_EQ(scr.ptr, 0);
    field_delete(form);
}

TEST_F(field_form, tab_and_shift_tab_wrap_and_enter_ends_in_any_field) {
    struct wrap_case {
        const char* name;
        key_list keys;
        std::vector<std::string> result;
    };
    // In the esc row, X replaces b and moves the cursor to 2. Esc brings back "b" but leaves the
    // cursor there, so Y is appended and gives "bY". In "back and forth", three Tabs come round to
    // the first field and Shift-Tab then wraps to the last.
    const wrap_case cases[] = {
        {"enter in the first field", seq("X", keys::enter), {"X", "b", "c"}},
        {"tab to the second", seq(keys::tab, "X", keys::enter), {"a", "X", "c"}},
        {"shift-tab before the first is the last",
         seq(keys::shift_tab, "X", keys::enter),
         {"a", "b", "X"}},
        {"tab after the last is the first",
         seq(keys::tab, keys::tab, keys::tab, "X", keys::enter),
         {"X", "b", "c"}},
        {"back and forth",
         seq(keys::tab, keys::tab, keys::tab, keys::shift_tab, "X", keys::enter),
         {"a", "b", "X"}},
        {"each visit's text is accepted on leaving",
         seq("X", keys::tab, "Y", keys::tab, "Z", keys::enter),
         {"X", "Y", "Z"}},
        {"esc undoes the visit and stays",
         seq(keys::tab, "X", keys::esc, "Y", keys::enter),
         {"a", "bY", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char a[] = "a";
        char b[] = "b";
        char cc[] = "c";
        // The form is built anew for each case, since the edits change its buffers and cursor
        // columns.
        field_structure form[] = {
            {"One", a, nullptr, 1, 5, 1, 1},
            {"Two", b, nullptr, 1, 5, 1, 2},
            {"Three", cc, nullptr, 1, 5, 1, 3},
            {nullptr},
        };
        field_make(form);
        push_all(c.keys);
        field_input(form, 20, 5, normal, hilight, "");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form[i].string, c.result[i]) << "field " << i;
        }
        EXPECT_EQ(keys_left(), 0u);
        field_delete(form);
    }
}

TEST_F(field_form, a_form_of_one_field_enters_it_again_on_tab_and_shift_tab) {
    char text[] = "abc";
    field_structure form[] = {{"Only", text, nullptr, 1, 10, 0, 1}, {nullptr}};
    field_make(form);
    // The cursor column survives each re-entry: X goes to column 1, Y to 2 and Z to 3, which
    // leaves the cursor at 4. A restart at column 1 would give "Zbc".
    push_all(seq("X", keys::tab, "Y", keys::shift_tab, "Z", keys::enter));
    field_input(form, 20, 5, normal, hilight, "");
    EXPECT_STREQ(form[0].string, "XYZ");
    EXPECT_EQ(form[0].cursor_loc, 4);
    field_delete(form);
}

TEST_F(field_form, esc_restores_the_text_of_the_visit_and_keeps_the_cursor_where_it_was) {
    char first[] = "abcdef";
    char second[] = "x";
    field_structure form[] = {
        {"A", first, nullptr, 1, 10, 0, 1},
        {"B", second, nullptr, 1, 10, 0, 2},
        {nullptr},
    };
    field_make(form);
    // Interior at (20, 5): the first field's text starts at screen column 22.
    push_all(seq("1", keys::tab, keys::shift_tab, "XY", keys::esc));
    // Runs when the keys above are used up. The 1 was accepted when Tab left the field, so Esc
    // goes back to "1bcdef" and not to "abcdef". X and Y had moved the cursor from 2 to 4, which
    // is screen column 22 + 3 = 25.
    at_wait([&] {
        EXPECT_STREQ(form[0].string, "1bcdef");
        EXPECT_EQ(row_text(5, 22, 7), "1bcdef ");
        EXPECT_EQ(form[0].cursor_loc, 4);
        EXPECT_EQ(hardware_cursor().col, 25);
        EXPECT_EQ(hardware_cursor().row, 5);
        push_all(seq(keys::enter));
    });
    field_input(form, 20, 5, normal, hilight, "");
    EXPECT_TRUE(all_steps_ran());
    EXPECT_STREQ(form[0].string, "1bcdef");
    EXPECT_EQ(form[0].cursor_loc, 4);
    field_delete(form);
}

TEST_F(field_form, the_cursor_column_returns_with_the_field) {
    char first[] = "hello";
    char second[] = "";
    field_structure form[] = {
        {"A", first, nullptr, 0, 10, 0, 1},
        {"B", second, nullptr, 1, 10, 0, 2},
        {nullptr},
    };
    field_make(form);
    push_all(seq(keys::right, keys::right, keys::tab));
    // The second field is active at this wait, so the first one's column must already have been
    // stored when it was left.
    at_wait([&] {
        EXPECT_EQ(form[0].cursor_loc, 3);
        push_all(seq(keys::shift_tab));
    });
    at_wait([] {
        EXPECT_EQ(hardware_cursor().col, 24); // text from column 22, cursor on its third character
        EXPECT_EQ(hardware_cursor().row, 5);
        push_all(seq(keys::enter));
    });
    field_input(form, 20, 5, normal, hilight, "");
    EXPECT_TRUE(all_steps_ran());
    EXPECT_EQ(form[0].cursor_loc, 3);
    field_delete(form);
}

TEST_F(field_form, field_make_gives_private_buffers_and_field_delete_frees_them) {
    char initial[] = "abcdefghijkl";
    const std::string long_text(100, 'q');
    std::vector<char> long_initial(long_text.begin(), long_text.end());
    long_initial.push_back('\0');
    char other[] = "kept";
    field_structure form[] = {
        {"A", initial, nullptr, 1, 20, 0, 1},
        {"B", nullptr, nullptr, 1, 8, 0, 2}, // no initial text: empty, not the one above
        {"C", other, nullptr, 1, 3, 0, 3},   // cut to max
        {"D", long_initial.data(), nullptr, 1, 120, 0, 4}, // cut to what make copies
        {nullptr},
    };
    const auto live = pc::heap_live_blocks();
    field_make(form);
    // One block per field, the one without an initial text included, so that it can be typed into
    // as well.
    EXPECT_EQ(pc::heap_live_blocks(), live + 4);
    EXPECT_NE(form[0].string, initial);
    EXPECT_STREQ(form[0].string, "abcdefghijkl");
    EXPECT_STREQ(form[1].string, "");
    EXPECT_STREQ(form[2].string, "kep");
    // The limit of 120 would admit all 100 characters; it is field_initial_length that cuts the
    // copy.
    EXPECT_EQ(std::string(form[3].string), std::string(field_initial_length, 'q'));
    // A write to the form's buffer must not reach the caller's array, which would happen if the
    // pointer had been shared.
    form[0].string[0] = 'Z';
    EXPECT_EQ(initial[0], 'a');
    field_delete(form);
    EXPECT_EQ(pc::heap_live_blocks(), live);
    for (int i = 0; i < 4; ++i) {
        // The pointers are cleared as well, so nothing in the form refers to freed memory.
        EXPECT_EQ(form[i].string, nullptr);
    }
}

// The end goes the toolkit's one way: what a backend must undo is undone, then one line.
TEST_F(field_form, field_make_ends_the_program_when_a_buffer_cannot_be_had) {
    char text[] = "a";
    field_structure form[] = {{"A", text, nullptr, 1, 5, 0, 1}, {nullptr}};
    // The statement runs in a child process, so the redirected output, the cleanup hook and the
    // failing heap do not touch the other tests. The pattern is anchored at both ends: the cleanup
    // line has to come first and nothing may follow the message.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO); // the last line, too, where the check reads
            pc::set_exit_cleanup([] { std::fputs("cleaned up\n", stderr); });
            pc::heap_fail_next(1);
            field_make(form);
        },
        ::testing::ExitedWithCode(1), "^cleaned up\nfield_make: no memory for a field's text\n$");
}

} // namespace
} // namespace b800::test
