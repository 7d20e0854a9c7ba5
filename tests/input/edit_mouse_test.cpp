// Clicks in the line editors and between the fields of a form.
#include <cstring>
#include <memory>
#include <string>

#include "b800/input/field.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/input/mouse.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "support/active_region.h"
#include "support/headless.h"
#include "support/scripted_input.h"

namespace b800::test {
namespace {

// Gives each test its own scripted_input, which queues clicks and keys in the order they are to
// arrive. input() is valid only after SetUp has made the object, and a failed mouse_start there
// keeps the test body from running.
class edit_mouse : public headless {
  protected:
    void SetUp() override {
        headless::SetUp();
        init_qwrite();
        input_ = std::make_unique<scripted_input>();
        ASSERT_TRUE(mouse_start());
    }
    scripted_input& input() { return *input_; }

  private:
    std::unique_ptr<scripted_input> input_;
};

// With the option on, a character typed first would replace the whole text. A click counts as a
// first edit, so the X overwrites one letter only. Text starts in column 11, so column 12 is its
// second character.
TEST_F(edit_mouse, a_click_keeps_an_offered_text_for_editing) {
    const scoped_restore option(typing_replaces_offered_text, true);
    set_region(11, 5, 30, 5);
    char text[21] = "page.scn";
    input().click(12, 5); // on the a
    input().add({key(pc::key_for_char('X')), key(keys::enter)});
    EXPECT_EQ(getxs(text, 20), keys::enter);
    EXPECT_STREQ(text, "pXge.scn");

    char scrolled[41] = "page.scn";
    input().click(13, 5);
    input().add({key(pc::key_for_char('X')), key(keys::enter)});
    EXPECT_EQ(getxxs(scrolled, 40), keys::enter);
    EXPECT_STREQ(scrolled, "paXe.scn");
}

TEST_F(edit_mouse, a_click_in_the_line_places_the_cursor_and_beyond_the_text_after_it) {
    set_region(11, 5, 30, 5);
    char text[21] = "hello";
    input().click(12, 5); // on the e
    input().add({key(pc::key_for_char('X'))});
    // hello fills columns 11 to 15, so the cursor goes to column 16 and the ! is appended.
    input().click(29, 5); // far right of the text: just after it
    input().add({key(pc::key_for_char('!'))});
    input().click(20, 9); // outside the editor: nothing
    input().add({key(keys::enter)});
    EXPECT_EQ(getxs(text, 20), keys::enter);
    EXPECT_STREQ(text, "hXllo!");

    char scrolled[41] = "abcdef";
    // Column 13 holds the c, and Backspace removes the b before it.
    input().click(13, 5);
    input().add({key(keys::backspace), key(keys::enter)});
    EXPECT_EQ(getxxs(scrolled, 40), keys::enter);
    EXPECT_STREQ(scrolled, "acdef");
}

TEST_F(edit_mouse, a_click_in_another_field_of_a_form_moves_there) {
    char name[] = "Ann";
    char town[] = "Rome";
    // The entry with a null prompt ends the form.
    field_structure form[] = {
        {"Name:", name, nullptr, 0, 10, 1, 2},
        {"Town:", town, nullptr, 1, 10, 1, 4},
        {nullptr},
    };
    field_make(form);
    // Interior from (10, 4): Town's text from interior column 8 of row 4, screen column 17.
    input().click(19, 7); // the m of Rome
    input().add({key(pc::key_for_char('s'))});
    input().click(11, 5); // the prompt of Name: its text's first column
    input().add({key(pc::key_for_char('D')), key(keys::enter)});
    field_input(form, 10, 4, 0x1E, 0x70, "Form");
    // The strings are read through the form, so these checks come before field_delete.
    EXPECT_STREQ(form[0].string, "Dnn");
    EXPECT_STREQ(form[1].string, "Rose");
    field_delete(form);
}

// In a form such a click can move to another field; a lone field has nowhere to go, so getfield
// must keep waiting. The z then overwrites the a at cursor position 1.
TEST_F(edit_mouse, a_click_outside_a_lone_field_does_not_end_it) {
    set_region(11, 5, 30, 5);
    char text[11] = "abc";
    std::int16_t cursor = 1;
    input().click(40, 12);
    input().add({key(pc::key_for_char('z')), key(keys::enter)});
    EXPECT_EQ(getfield(text, 10, &cursor), keys::enter);
    EXPECT_STREQ(text, "zbc");
}

} // namespace
} // namespace b800::test
