/*
 * Drives v_menu through menus of up to three levels with queued keys and checks what comes back:
 * the return value, the exit key reported, and that windows, display and entries are as before.
 * The table tests queue a case's keys before the call, since v_menu returns only once the menu
 * closes. The cascade test looks at the display from steps that run while the menu waits for a
 * key. An open sub-menu shifts its entries' text by one dash in the caller's own array, so that
 * array is checked too.
 */
#include <cstring>
#include <string>
#include <vector>

#include "b800/util/scoped_restore.h"
#include "vmenu_fixture.h"

namespace b800::test {
namespace {

class vmenu_tree : public vmenu_test {};

TEST_F(vmenu_tree, results_come_back_from_any_depth) {
    struct tree_case {
        const char* name;
        key_list keys;
        int result;
    };
    // The keys walk the menu built in the loop. In "1 from depth 3" Enter opens File, Down goes to
    // Nested, Right opens it, and Enter runs Deep, whose 1 closes all levels at once.
    const tree_case cases[] = {
        {"esc at the top", {keys::esc}, 0},
        {"left at the top", {keys::left}, 0},
        {"a function returning 0 keeps the top open", {keys::down, keys::enter, keys::esc}, 0},
        {"right on an item with a function does nothing", {keys::down, keys::right, keys::esc}, 0},
        {"esc in a sub-menu returns to its parent",
         {keys::enter, keys::esc, keys::down, keys::esc},
         0},
        {"left in a sub-menu returns to its parent", {keys::right, keys::left, keys::left}, 0},
        {"a function returning 0 keeps a sub-menu open",
         {keys::enter, keys::enter, keys::esc, keys::esc},
         0},
        {"1 from depth 2", {keys::enter, keys::pgdn, keys::enter}, 1},
        {"1 from depth 3", {keys::enter, keys::down, keys::right, keys::enter}, 1},
        {"0 from depth 3 back out level by level",
         {keys::enter, keys::down, keys::enter, keys::down, keys::enter, keys::esc, keys::left,
          keys::esc},
         0},
        {"hot keys through the levels", typed("fnd"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leading dashes give the level, the next character is the hot key and the rest is the
        // label: "--nNested" is level 2, key n. The empty string ends the list.
        vmenu_structure menu[] = {
            {"-fFile", nullptr, 1, 1, nullptr},    {"--oOpen", dummyfun, 2, 1, nullptr},
            {"--nNested", nullptr, 3, 1, nullptr}, {"---dDeep", dummy, 4, 1, nullptr},
            {"---kKeep", dummyfun, 5, 1, nullptr}, {"--qQuit", dummy, 6, 1, nullptr},
            {"-hHelp", dummyfun, 7, 1, nullptr},   {""},
        };
        // Entries 1 to 5 are the ones below the top level, hence the i + 1 where they are
        // compared.
        const vmenu_structure original[] = {menu[1], menu[2], menu[3], menu[4], menu[5]};
        const auto before = whole_display();
        push_all(c.keys);
        EXPECT_EQ(v_menu(menu, 10, 3), c.result);
        // Keys left over would mean that an earlier key than the last had already closed the menu.
        EXPECT_EQ(keys_left(), 0u);
        EXPECT_EQ(scr.ptr, 0);
        EXPECT_EQ(whole_display(), before);
        for (int i = 0; i < 5; ++i) {
            // This compares addresses, not text: the pointer must be back on the entry's first
            // dash.
            EXPECT_EQ(menu[i + 1].main, original[i].main) << "entry " << i + 1;
        }
    }
}

// The program's keys for leaving the tree: Esc, Right, and F2 (as the menu hands them over).
bool esc_right_or_f2(std::uint16_t key) {
    // Esc arrives here as the plain character 0x1B, so it is not compared with keys::esc, the code
    // the tests queue.
    return key == 0x001B || key == keys::right || key == keys::f2;
}

TEST_F(vmenu_tree, exit_keys_leave_the_whole_tree_and_are_reported) {
    struct exit_case {
        const char* name;
        bool (*exit_keys)(std::uint16_t);
        key_list keys;
        int result;
        std::uint16_t exit_key;
    };
    // Leaving by an exit key also returns 0, so only vmenu_exit_key tells it from an ordinary
    // close. In "f2 from depth 3" a single F2 closes three levels, where plain Esc would take
    // three presses.
    const exit_case cases[] = {
        {"without exit keys esc closes one level",
         nullptr,
         {keys::enter, keys::esc, keys::esc},
         0,
         0},
        {"without exit keys f2 does nothing", nullptr, {keys::f2, keys::esc}, 0, 0},
        {"esc from depth 2", esc_right_or_f2, {keys::enter, keys::esc}, 0, 0x001B},
        {"f2 from depth 3",
         esc_right_or_f2,
         {keys::enter, keys::down, keys::enter, keys::f2},
         0,
         keys::f2},
        {"right on an item with a function",
         esc_right_or_f2,
         {keys::down, keys::right},
         0,
         keys::right},
        {"right on a sub-menu item still opens it",
         esc_right_or_f2,
         {keys::right, keys::enter, keys::f2},
         0,
         keys::f2},
        {"left is not an exit key here",
         esc_right_or_f2,
         {keys::enter, keys::left, keys::left},
         0,
         0},
        {"a chosen item still closes with 1",
         esc_right_or_f2,
         {keys::enter, keys::pgdn, keys::enter},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard lives for one pass of the loop, so each case runs with its own predicate;
        // nullptr means no exit keys.
        const scoped_restore exit_keys(vmenu_exit_keys, c.exit_keys);
        // No case expects this value, so a run that leaves the variable untouched fails even where
        // 0 is expected.
        vmenu_exit_key = 0x1234; // every run sets it afresh
        vmenu_structure menu[] = {
            {"-fFile", nullptr, 1, 1, nullptr},    {"--oOpen", dummyfun, 2, 1, nullptr},
            {"--nNested", nullptr, 3, 1, nullptr}, {"---dDeep", dummy, 4, 1, nullptr},
            {"---kKeep", dummyfun, 5, 1, nullptr}, {"--qQuit", dummy, 6, 1, nullptr},
            {"-hHelp", dummyfun, 7, 1, nullptr},   {""},
        };
        const auto before = whole_display();
        push_all(c.keys);
        EXPECT_EQ(v_menu(menu, 10, 3), c.result);
        EXPECT_EQ(vmenu_exit_key, c.exit_key);
        EXPECT_EQ(keys_left(), 0u);
        EXPECT_EQ(scr.ptr, 0);
        EXPECT_EQ(whole_display(), before);
        EXPECT_STREQ(menu[1].main, "--oOpen") << "the entries are moved back";
    }
}

vmenu_structure* shifted_menu = nullptr;
std::string seen_in_sub_menu;

// Item functions take no arguments, so the menu and the text seen pass through the two globals
// above. Returning 0 keeps the sub-menu open for the next step.
int look_at_entries() {
    seen_in_sub_menu = std::string(shifted_menu[3].main) + " " + shifted_menu[4].main;
    return 0;
}

TEST_F(vmenu_tree, a_sub_menu_cascades_below_its_item_and_its_entries_read_one_level_up) {
    vmenu_structure menu[] = {
        {"-aFirst", dummyfun, 0, 1, nullptr},  {"-bSecond", dummyfun, 1, 1, nullptr},
        {"-cThird", nullptr, 2, 1, nullptr},   {"--LLook", look_at_entries, 3, 1, "sub"},
        {"---zZone", dummyfun, 4, 1, nullptr}, {""},
    };
    shifted_menu = menu;
    push_all({keys::down, keys::down, keys::enter});
    // Steps are set up before v_menu blocks, and each must queue the key that carries the menu on
    // to the next one.
    at_wait([] {
        // Third item of a level at (10, 3): the sub-menu's interior at (11, 7), its frame on the
        // row below the item.
        EXPECT_EQ(char_at(10, 6), 0xDA);
        EXPECT_EQ(row_text(7, 11, 4), "Look");
        // The hot letter under the selection bar keeps the bar's background and takes the letter's
        // foreground: 0x2F and 0x04 give 0x24.
        EXPECT_EQ(attr_at(11, 7), (bar_attr & 0xF0) | letter_attr);
        EXPECT_EQ(row_text(5, 10, 6), "Third "); // the parent shows around it
        EXPECT_EQ(row_text(25, 39, 3), "sub");
        // Each open level accounts for two here: 4 with the sub-menu, 2 once it has closed.
        EXPECT_EQ(scr.ptr, 4);
        push_all({keys::enter});
    });
    at_wait([] {
        EXPECT_EQ(seen_in_sub_menu, "-LLook --zZone");
        push_all({keys::esc});
    });
    at_wait([] {
        EXPECT_EQ(scr.ptr, 2);
        EXPECT_EQ(attr_at(11, 5), bar_attr); // the parent's selection is where it was
        push_all({keys::esc});
    });
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_TRUE(all_steps_ran());
    EXPECT_STREQ(menu[3].main, "--LLook");
}

} // namespace
} // namespace b800::test
