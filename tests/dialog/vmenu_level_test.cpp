/*
 * Runs v_menu on single-level menus with scripted keys and checks what is drawn, where the
 * selection goes and which functions are called. The call blocks until a key closes the level, so
 * keys and at_wait steps are queued before it. A step runs once the keys pushed ahead of it are
 * used up, checks the display the menu has left, and pushes the keys that carry on. Because a step
 * that never runs checks nothing, tests confirm with all_steps_ran() that the menu reached them.
 * Functions report through one shared list, which the fixture empties before each test.
 */
#include <array>
#include <string>
#include <vector>

#include "b800/pc/heap.h"
#include "vmenu_fixture.h"

namespace b800::test {
namespace {

// The list lives as long as the process, so numbers from an earlier test or table row stay in it
// until it is cleared.
std::vector<int>& calls() {
    static std::vector<int> list;
    return list;
}

// Each N gives a separate function, so the numbers in the list show which items ran and in what
// order. Returning 0 keeps the level open, which lets one menu run collect several calls.
template <int N> int record() {
    calls().push_back(N);
    return 0;
}

class vmenu_level : public vmenu_test {
  protected:
    void SetUp() override {
        vmenu_test::SetUp();
        calls().clear();
    }
};

TEST_F(vmenu_level, draws_items_hot_letters_separators_and_the_info_line) {
    // An item with the text Bar and enable 0 is a separator whatever the case of its letters: bAR
    // here, Bar in the movement test. With enable 1 the same text is an ordinary item.
    vmenu_structure menu[] = {
        {"-EEdit", record<0>, 0, 1, "Edit the page"},
        {"-tUtilities", record<1>, 1, 1, nullptr},
        {"-xbAR", nullptr, 2, 0, nullptr},
        {""},
    };
    // Each row gets its own letter, from b on row 1 to z on row 25, so a row restored in the wrong
    // place shows up in the final comparison.
    for (int r = 1; r <= 25; ++r) {
        print(1, r, std::string(80, static_cast<char>('a' + r)).c_str());
    }
    const auto before = whole_display();
    // These values differ from the ones the menu sets while it is open, so the checks after the
    // call can tell a restored value from one left behind.
    scr.normal = 0x07;
    scr.inverse = 0x70;
    scr.bold_caps = 1;
    at_wait([] {
        // Texts of 4, 9 and 3 characters: an interior 9 wide and 3 high at (10, 3).
        EXPECT_EQ(char_at(9, 2), 0xDA);
        EXPECT_EQ(char_at(19, 2), 0xBF);
        EXPECT_EQ(char_at(9, 6), 0xC0);
        EXPECT_EQ(char_at(19, 6), 0xD9);
        EXPECT_EQ(attr_at(9, 2), border_attr);
        EXPECT_EQ(row_text(3, 10, 9), "Edit     ");
        // A hot letter takes its background from its row: (0x2F & 0xF0) | 0x04 is 0x24 on the bar,
        // and (0x70 & 0xF0) | 0x04 is 0x74 on an unselected row.
        EXPECT_EQ(attr_at(10, 3), (bar_attr & 0xF0) | letter_attr);
        EXPECT_EQ(attr_at(11, 3), bar_attr);
        EXPECT_EQ(attr_at(18, 3), bar_attr);
        EXPECT_EQ(row_text(4, 10, 9), "Utilities");
        EXPECT_EQ(attr_at(10, 4), text_attr);
        EXPECT_EQ(attr_at(11, 4), (text_attr & 0xF0) | letter_attr); // first 't', column 2
        EXPECT_EQ(attr_at(15, 4), text_attr);                        // not the second one
        // The separator runs across the frame.
        EXPECT_EQ(char_at(9, 5), 0xC3);
        EXPECT_EQ(row_text(5, 10, 9), std::string(9, '\xC4'));
        EXPECT_EQ(char_at(19, 5), 0xB4);
        EXPECT_EQ(attr_at(9, 5), border_attr);
        EXPECT_EQ(attr_at(14, 5), border_attr);
        // The info line: the text centred in the menu's normal attribute.
        EXPECT_EQ(row_text(25, 33, 15), " Edit the page ");
        // The text starts at column 40 - length / 2 in whole numbers: 13 characters give 34, and
        // the 6-character texts of the movement test give 37. Column 1 lies outside the text and
        // has the menu's text attribute.
        EXPECT_EQ(attr_at(34, 25), 0x17);
        EXPECT_EQ(attr_at(1, 25), text_attr);
        EXPECT_EQ(scr.normal, 0x17);
        // 0x14 has the background of border_attr, 0x10, and the foreground of letter_attr, 0x04.
        EXPECT_EQ(scr.inverse, 0x14);
        EXPECT_EQ(scr.bold_caps, 0);
        push_all({keys::down});
    });
    at_wait([] {
        EXPECT_EQ(attr_at(10, 3), (text_attr & 0xF0) | letter_attr);
        EXPECT_EQ(attr_at(12, 4), bar_attr);
        EXPECT_EQ(attr_at(11, 4), (bar_attr & 0xF0) | letter_attr);
        EXPECT_EQ(row_text(25), std::string(80, ' ')); // no info text
        push_all({keys::down});                        // over the separator to the first item
    });
    at_wait([] {
        EXPECT_EQ(attr_at(11, 3), bar_attr);
        EXPECT_EQ(char_at(14, 5), 0xC4);
        push_all({keys::esc});
    });
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_TRUE(all_steps_ran());
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(whole_display(), before);
    EXPECT_EQ(scr.ptr, 0);
    // normal and inverse return to the values set before the call. bold_caps was 1 and stays 0,
    // and current keeps the 0x17 of the info text.
    EXPECT_EQ(scr.normal, 0x07);
    EXPECT_EQ(scr.inverse, 0x70);
    EXPECT_EQ(scr.bold_caps, 0);
    EXPECT_EQ(scr.current, 0x17);
}

TEST_F(vmenu_level, movement_wraps_and_passes_over_disabled_items) {
    struct move_case {
        const char* name;
        // 0 disables an item, 1 enables it, and 2 lets the selection stop on it but gives it no
        // hot key. At index 2 a 0 turns Bar into the separator.
        std::array<int, 5> enable;
        key_list keys;
        int selected;
    };
    // PgUp and PgDn aim for an end and go on in the same direction if that item is disabled. With
    // {0, 1, 1, 1, 0}, PgUp finds 0 disabled, wraps to 4, also disabled, and stops on 3.
    const move_case cases[] = {
        {"starts on the first item even when it is disabled", {0, 1, 1, 1, 1}, {}, 0},
        {"down passes over a disabled item", {1, 0, 1, 1, 1}, {keys::down}, 2},
        {"down passes over a separator", {1, 1, 0, 1, 1}, {keys::down, keys::down}, 3},
        {"up from the first selects the last enabled", {1, 1, 1, 1, 0}, {keys::up}, 3},
        {"down from the last selects the first enabled",
         {0, 1, 1, 1, 1},
         {keys::pgdn, keys::down},
         1},
        {"pgup with the first disabled wraps to the bottom-most enabled",
         {0, 1, 1, 1, 0},
         {keys::down, keys::pgup},
         3},
        {"pgdn with the last disabled wraps to the top-most enabled",
         {0, 1, 1, 0, 0},
         {keys::pgdn},
         1},
        {"an item of enable 2 is stopped on", {1, 2, 1, 1, 1}, {keys::down}, 1},
        {"all disabled: the selection stays", {0, 0, 0, 0, 0}, {keys::up, keys::pgdn}, 0},
        {"typed letters that match nothing change nothing",
         {1, 1, 1, 1, 1},
         {keys::down, 0x1E61, keys::f1},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* infos[] = {"item 0", "item 1", "item 2", "item 3", "item 4"};
        // None of the hot letters q, r, s, u and v occurs in its item's text, so no highlighted
        // letter disturbs the attribute checks. It also means that the typed a in the last case
        // matches nothing, although Alpha begins with it.
        vmenu_structure menu[] = {
            {"-qAlpha", nullptr, 0, c.enable[0], infos[0]},
            {"-rBeta", nullptr, 1, c.enable[1], infos[1]},
            {"-sBar", nullptr, 2, c.enable[2], infos[2]},
            {"-uDelta", nullptr, 3, c.enable[3], infos[3]},
            {"-vEpsilon", nullptr, 4, c.enable[4], infos[4]},
            {""},
        };
        push_all(c.keys);
        // The step refers to c and infos of this iteration, so v_menu has to run it before the
        // iteration ends.
        at_wait([&] {
            EXPECT_EQ(row_text(25, 37, 6), infos[c.selected]);
            for (int i = 0; i < 5; ++i) {
                std::uint8_t expected = text_attr;
                // The order of the choices matters: a separator has the border's attribute rather
                // than the disabled one, and a disabled item under the bar shows the bar.
                if (i == 2 && c.enable[2] == 0) {
                    expected = border_attr; // separator
                } else if (i == c.selected) {
                    expected = bar_attr;
                } else if (c.enable[i] == 0) {
                    expected = disabled_attr;
                }
                // Column 16 is the last interior column, set by the 7 characters of Epsilon from
                // column 10. The shorter items must be coloured that far too.
                EXPECT_EQ(attr_at(16, 3 + i), expected) << "row of item " << i;
            }
            push_all({keys::esc});
        });
        EXPECT_EQ(v_menu(menu, 10, 3), 0);
        EXPECT_TRUE(all_steps_ran());
    }
}

TEST_F(vmenu_level, hot_keys_choose_the_last_enabled_match_and_activate_it) {
    struct hot_case {
        const char* typed;
        std::vector<int> calls;
    };
    const hot_case cases[] = {
        {"", {}},                   // a blank hot key is not triggered by the level opening
        {"a", {2}},                 // the later of two matches
        {"A", {2}},                 // regardless of case
        {"c", {}},                  // only a disabled item
        {"d", {}},                  // enable 2 has no hot key
        {"x", {5}},                 // the hot key need not occur in the text
        {"X", {5}}, {" ", {6}},     // a typed blank is a hot key like any other
        {"z", {}},  {"ab", {2, 1}}, // the menu stays open after a function returning 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        calls().clear();
        vmenu_structure menu[] = {
            {"-aApple", record<0>, 0, 1, nullptr},   {"-bBanana", record<1>, 1, 1, nullptr},
            {"-aAvocado", record<2>, 2, 1, nullptr}, {"-cCherry", record<3>, 3, 0, nullptr},
            {"-dDate", record<4>, 4, 2, nullptr},    {"-xeXit", record<5>, 5, 1, nullptr},
            {"- Blank", record<6>, 6, 1, nullptr},   {""},
        };
        // For "ab", the a picks item 2 rather than item 0, its function returns 0, and the still
        // open menu takes the b for item 1. The Esc queued last ends the run even when no item
        // answers.
        push_all(typed(c.typed));
        push_all({keys::esc});
        EXPECT_EQ(v_menu(menu, 10, 3), 0);
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(vmenu_level, the_info_line_tells_of_a_hot_key_pick_while_it_runs) {
    // Static, because the item's function is a lambda without captures and could not reach a local
    // variable.
    static std::string info_while_running;
    vmenu_structure menu[] = {
        {"-aAlpha", dummyfun, 0, 1, "first item"},
        {"-bBeta",
         [] {
             info_while_running = row_text(25, 30, 21);
             return 0;
         },
         1, 1, "second item"},
        {""},
    };
    // The menu opens on Alpha, so the info line starts with the first text. The b has to move the
    // selection and redraw that line before Beta's function runs.
    push_all(typed("b"));
    push_all({keys::esc});
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_NE(info_while_running.find("second item"), std::string::npos) << info_while_running;
    EXPECT_EQ(info_while_running.find("first item"), std::string::npos) << info_while_running;
}

TEST_F(vmenu_level, a_hot_letter_is_drawn_only_where_it_occurs_in_its_case) {
    vmenu_structure menu[] = {
        {"-xeXit", dummyfun, 0, 1, nullptr},
        {"-aBanana", dummyfun, 1, 1, nullptr},
        {"-nNone", dummyfun, 2, 2, nullptr}, // enable 2: no highlight
        {""},
    };
    at_wait([] {
        // The hot letter is a small x and the text has only a capital X, so the whole row stays in
        // the bar's attribute. In Banana the first small a, at column 11, is the one highlighted.
        for (int col = 10; col <= 15; ++col) {
            EXPECT_EQ(attr_at(col, 3), bar_attr) << col;
        }
        EXPECT_EQ(attr_at(10, 4), text_attr);
        EXPECT_EQ(attr_at(11, 4), (text_attr & 0xF0) | letter_attr);
        EXPECT_EQ(attr_at(12, 4), text_attr);
        EXPECT_EQ(attr_at(10, 5), text_attr);
        push_all({keys::esc});
    });
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
}

TEST_F(vmenu_level, enter_on_a_disabled_first_item_activates_it) {
    vmenu_structure menu[] = {
        {"-aAsleep", record<0>, 0, 0, nullptr},
        {"-bAwake", record<1>, 1, 1, nullptr},
        {""},
    };
    // The level opens on its first item even when that is disabled, and Enter acts on the
    // selection without regard to enable. Only moving and hot keys pass over the item.
    push_all({keys::enter, keys::esc});
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_EQ(calls(), std::vector<int>{0});
}

TEST_F(vmenu_level, a_function_leaves_the_level_open_and_its_scribbles_are_wiped) {
    static std::uint8_t cell_before = 0;
    vmenu_structure menu[] = {
        {"-sScribble",
         [] {
             // This writes straight to the top left cell, outside the menu's window, so the check
             // that follows shows that the menu restores more than its own area.
             display_memory()[0] = '#';
             return 0;
         },
         0, 1, nullptr},
        {"-oOther", dummyfun, 1, 1, nullptr},
        {""},
    };
    cell_before = char_at(1, 1);
    push_all({keys::down, keys::up, keys::enter});
    at_wait([] {
        EXPECT_EQ(char_at(1, 1), cell_before);
        EXPECT_EQ(attr_at(12, 3), bar_attr); // still on the item
        EXPECT_EQ(scr.ptr, 2);
        push_all({keys::esc});
    });
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_TRUE(all_steps_ran());
}

TEST_F(vmenu_level, an_item_with_neither_function_nor_sub_items_does_nothing) {
    vmenu_structure menu[] = {
        {"-aAlone", nullptr, 0, 1, nullptr},
        {"-xBar", nullptr, 1, 0, nullptr},
        {""},
    };
    // Enter, Right and the hot key each try to activate the item. Afterwards scr.ptr is still 2,
    // its value for one open level.
    push_all({keys::enter, keys::right});
    push_all(typed("a"));
    at_wait([] {
        EXPECT_EQ(scr.ptr, 2);
        push_all({keys::esc});
    });
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_TRUE(all_steps_ran());
}

TEST_F(vmenu_level, an_unobtainable_list_shows_no_menu) {
    vmenu_structure menu[] = {{"-aA", dummy, 0, 1, nullptr}, {""}};
    const auto live = pc::heap_live_blocks();
    // The failed allocation makes v_menu return before it opens a window. The result 0 is the same
    // as after Esc, so a caller cannot tell the two apart.
    pc::heap_fail_next(1);
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_EQ(scr.ptr, 0);
    EXPECT_EQ(pc::heap_live_blocks(), live);
}

} // namespace
} // namespace b800::test
