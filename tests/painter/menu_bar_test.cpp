// The painter's menu bar: Left and Right go from open menu to open menu, one Esc leaves it,
// and a function key leaves it and does its command.
#include <vector>

#include "b800/input/keys.h"
#include "editor_script.h"
#include "painter/page_editor.h"

namespace b800::test {
namespace {

// Right has to come first, because Enter alone takes the button that is selected when the question
// opens.
const std::vector<std::uint16_t> no = {keys::right, keys::enter}; // the NO button

constexpr const char* file_entry = "Load...            F2";
constexpr const char* help_entry = "Help               F1";
constexpr const char* load_question = "Do you wish to load file !";

// Record r[n] is the screen after n keys, taken as the next one is about to be handed over. Seven
// keys therefore give seven records: r[3] follows Left, and r[6] follows the first Esc, while the
// second Esc only ends the editor.
TEST_F(headless, left_and_right_open_the_neighbouring_menu_and_one_esc_leaves_the_bar) {
    const auto r = run_editor(editor_script{}.keys(
        {keys::f10, keys::enter, keys::left, keys::right, keys::right, keys::esc, keys::esc}));
    ASSERT_EQ(r.size(), 7u);
    EXPECT_TRUE(shows(r[2], file_entry));
    EXPECT_TRUE(shows(r[3], help_entry)) << "Left from File wraps round to Help, open";
    EXPECT_FALSE(shows(r[3], file_entry));
    EXPECT_TRUE(shows(r[4], file_entry));
    EXPECT_TRUE(shows(r[5], "Undo           Ctrl-Z")) << "Right from File opens Edit";
    EXPECT_EQ(r[6].page, r[0].page) << "one Esc has left the bar";
}

TEST_F(headless, a_function_key_leaves_the_bar_and_does_its_command) {
    struct key_case {
        const char* name;
        std::vector<std::uint16_t> keys; // up to the function key
    };
    const key_case cases[] = {
        {"F2 in an open menu", {keys::f10, keys::enter, keys::f2}},
        {"F2 in a menu opened by Right", {keys::f10, keys::enter, keys::right, keys::f2}},
        {"F2 on the bar", {keys::f10, keys::f2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        const auto r = run_editor(editor_script{}.keys(c.keys).keys(no).keys({keys::esc}));
        // The index skips the keys of the case itself, so for F10, Enter, F2 it is r[3], the first
        // wait after F2, when the question is up.
        const wait_record& asked = r[c.keys.size()];
        EXPECT_TRUE(shows(asked, load_question));
        EXPECT_FALSE(shows(asked, " File  Edit  Options  Help ")) << "the bar is gone";
        EXPECT_EQ(r.back().page, r[0].page);
    }
}

// If the second F10 opened the bar again, r[3] would differ from r[0], and the closing Esc would
// leave the bar instead of the editor.
TEST_F(headless, f10_in_an_open_menu_closes_the_bar_without_opening_it_again) {
    const auto r = run_editor(editor_script{}.keys({keys::f10, keys::enter, keys::f10, keys::esc}));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(shows(r[2], file_entry));
    EXPECT_EQ(r[3].page, r[0].page);
}

} // namespace
} // namespace b800::test
