// The dialogs answer the mouse: scripted clicks and wheel turns, each where a user would make
// them, do what the keys would.
#include <string>
#include <vector>

#include "b800/dialog/button.h"
#include "b800/dialog/file_picker.h"
#include "b800/dialog/help.h"
#include "b800/dialog/pick_list.h"
#include "b800/dialog/vmenu.h"
#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "dialog_fixture.h"
#include "help_fixture.h"
#include "support/scripted_input.h"

namespace b800::test {
namespace {

// Each test queues its clicks, wheel turns and keys first and then calls a dialog, which takes
// them in order until one of them ends it. The answer is checked by the return value, and the
// steps between by callbacks queued with then(), which read the screen at that point of the
// script. The fixture makes its script after the machine, and a test that builds another machine
// makes another script for it. Clicks count only once mouse_start has succeeded, so the tests that
// need them assert it before anything else.
class dialog_mouse : public dialog_test {
  protected:
    void SetUp() override {
        dialog_test::SetUp();
        input_ = std::make_unique<scripted_input>();
    }
    scripted_input& input() { return *input_; }

    // The pointers borrow the characters of the strings in texts, so that vector must outlive the
    // list and stay unchanged while a dialog uses it. The dialogs get no count: the closing null
    // ends the list.
    std::vector<const char*> list_of(const std::vector<std::string>& texts) {
        std::vector<const char*> ptrs;
        for (const auto& t : texts) {
            ptrs.push_back(t.c_str());
        }
        ptrs.push_back(nullptr);
        return ptrs;
    }

  private:
    std::unique_ptr<scripted_input> input_;
};

// The message box's window: columns 11-70, rows 5-10; YES at window columns 22-30, NO at 33-40
// of row 3.
TEST_F(dialog_mouse, a_click_on_a_button_chooses_it_and_a_click_beside_does_nothing) {
    ASSERT_TRUE(mouse_start());
    set_region(11, 5, 70, 10, 0x7F);
    // Window column 31 is screen column 41, and window row 3 is screen row 5 + 3 - 1 = 7. Had the
    // gap click chosen YES, button would have returned 16 before the second click was read.
    input().click(10 + 31, 7); // the gap between the labels
    input().click(10 + 40, 7); // the last cell of NO
    EXPECT_EQ(button(3, button_yes | button_no), button_no);

    // This is the first cell of YES, so with the last cell of NO above, both outer edges of the
    // row are tried.
    input().click(10 + 22, 7);
    EXPECT_EQ(button(3, button_yes | button_no), button_yes);
}

// There is no mouse_start here. The click on NO would give 32 if it counted; Enter confirms the
// highlighted YES and gives 16.
TEST_F(dialog_mouse, a_program_that_never_starts_the_mouse_sees_no_click) {
    set_region(11, 5, 70, 10, 0x7F);
    input().click(10 + 35, 7); // on NO
    input().add({key(keys::enter)});
    EXPECT_EQ(button(3, button_yes | button_no), button_yes);
}

TEST_F(dialog_mouse, pick_list_click_highlights_a_second_click_chooses_and_the_wheel_scrolls) {
    ASSERT_TRUE(mouse_start());
    const std::vector<std::string> texts = {"alpha", "bravo",   "charlie", "delta",
                                            "echo",  "foxtrot", "golf"};
    auto ptrs = list_of(texts);
    set_region(21, 5, 40, 8); // four rows
    std::vector<std::string> highlighted;
    // The highlight is found by the colour of the window's first column. Every row in that colour
    // is recorded, so a second highlighted row would make the comparison fail as well.
    const auto look = [&] {
        for (int r = 5; r <= 8; ++r) {
            if (attr_at(21, r) == scr.inverse) {
                highlighted.push_back(row_text(r, 21, 7));
            }
        }
    };
    // Rows 5 to 8 show entries 0 to 3, so row 7 is entry 2. The first click must only move the
    // highlight, or the callback after it would not run inside this call.
    input().click(25, 7); // charlie
    input().then(look);
    input().click(25, 7); // chosen
    EXPECT_EQ(list_selection(ptrs.data()), 2);
    EXPECT_EQ(highlighted, std::vector<std::string>{"charlie"});

    // From alpha the wheel moves the highlight four down, scrolling the list a row.
    input().add({wheel(2, 25, 6), wheel(2, 25, 6)});
    // Two turns of 2 take the highlight from entry 0 to entry 4. Four rows then show entries 1 to
    // 4, with bravo on row 5 and echo on row 8, each padded to the seven cells read.
    input().then([&] { highlighted = {row_text(5, 21, 7), row_text(8, 21, 7)}; });
    input().add({key(keys::enter)});
    EXPECT_EQ(list_selection(ptrs.data()), 4);
    EXPECT_EQ(highlighted, (std::vector<std::string>{"bravo  ", "echo   "}));

    input().click(25, 12); // outside the list's window: as Esc
    EXPECT_EQ(list_selection(ptrs.data()), -1);

    const std::vector<std::string> two = {"one", "two"};
    auto short_list = list_of(two);
    // The two entries fill rows 5 and 6. If a click on row 8 were moved to the nearest entry,
    // Enter would return 1 instead of 0.
    input().click(25, 8); // a row of the window below the last entry: nothing
    input().add({key(keys::enter)});
    EXPECT_EQ(list_selection(short_list.data()), 0);
}

TEST_F(dialog_mouse, grid_list_click_on_a_cell_and_again_chooses_it) {
    ASSERT_TRUE(mouse_start());
    std::vector<std::string> texts;
    for (int i = 0; i < 70; ++i) {
        texts.push_back("entry" + std::to_string(i));
    }
    auto ptrs = list_of(texts);
    // The grid puts four entries on a row, 15 columns each. Column 20 falls in the second cell, so
    // row 2 gives 4 + 1 = entry 5.
    set_region(1, 1, 60, 15);
    input().click(20, 2); // row 2, column 2 of the grid: entry 5
    input().click(20, 2);
    EXPECT_EQ(list_directory(ptrs.data()), 5);

    // The wheel moves the highlight but not the page: row 15 still ends with entry 14 * 4 + 3 =
    // 59. Had the page scrolled by a row, the same cell would hold entry 63.
    input().add({wheel(1, 5, 5)}); // a row down
    input().click(50, 15);         // the last cell of the page, entry 59 + 0
    input().click(50, 15);
    EXPECT_EQ(list_directory(ptrs.data()), 59);

    input().click(70, 20); // outside the grid's window: as Esc
    EXPECT_EQ(list_directory(ptrs.data()), -1);
}

TEST_F(dialog_mouse, file_picker_clicks_through_two_folders_to_a_file) {
    scratch_dir root;
    root.write("c/ART/sketches/s.scn", "s");
    root.write("c/top.scn", "t");
    pc::machine_config config;
    config.drives = {{'C', (root.root() / "c").string()}};
    // This machine replaces the one from SetUp so that C: is the scratch folder. The screen has to
    // be started again and a new script made for it.
    fresh_machine(config);
    init_qwrite();
    scripted_input clicks;
    ASSERT_TRUE(mouse_start());
    // Places are given by text because the later names appear only after the folder before them is
    // entered. Each name is clicked twice, once to highlight and once to choose.
    clicks.click_on("\\art");
    clicks.click_on("\\art");
    clicks.click_on("\\sketches");
    clicks.click_on("\\sketches");
    clicks.click_on("s.scn");
    clicks.click_on("s.scn");
    char fname[xdir_path_size] = "";
    char attr = 0;
    EXPECT_EQ(xdir(20, 10, "*.scn", " File Open ", fname, &attr), 1);
    // The list shows names in lower case, but the path delivered keeps the host's spelling, ART.
    EXPECT_EQ(std::string(fname), (root.root() / "c/ART/sketches/s.scn").string());
    EXPECT_EQ(clicks.left(), 0u);
}

// Menu functions take no arguments, so they leave the number of their item here for the test to
// read.
int chosen_item = 0;
int choose_deep() {
    chosen_item = 4;
    return 1;
}
int choose_quit() {
    chosen_item = 6;
    return 1;
}

TEST_F(dialog_mouse, menus_open_and_activate_by_clicks_and_a_click_outside_goes_back) {
    ASSERT_TRUE(mouse_start());
    // The number of leading dashes is the depth: Open, Nested and Quit lie under File, and Deep
    // and Keep under Nested. The empty text ends the table.
    vmenu_structure menu[] = {
        {"-fFile", nullptr, 1, 1, nullptr},    {"--oOpen", dummyfun, 2, 1, nullptr},
        {"--nNested", nullptr, 3, 1, nullptr}, {"---dDeep", choose_deep, 4, 1, nullptr},
        {"---kKeep", dummyfun, 5, 1, nullptr}, {"--qQuit", choose_quit, 6, 1, nullptr},
        {"-hHelp", dummyfun, 7, 1, nullptr},   {""},
    };
    // 80 columns by 25 rows at two bytes a cell make 4000 bytes. The copy is compared after both
    // menu runs, so each of them has to put back what it covered.
    const std::vector<std::uint8_t> before(display_memory(), display_memory() + 4000);
    input().click_on("File");
    input().click_on("Nested");
    input().click_on("Deep");
    chosen_item = 0;
    EXPECT_EQ(v_menu(menu, 10, 3), 1);
    EXPECT_EQ(chosen_item, 4);

    // Outside the open levels: back from the sub-menu, then out of the top one.
    std::string seen;
    input().click_on("File");
    // Taken between the opening click and the two outside, this shows that the sub-menu was open
    // and that the first outside click had a level to close.
    input().then([&] { seen = row_text(5) + row_text(6); });
    input().click(70, 20);
    input().click(70, 20);
    chosen_item = 0;
    EXPECT_EQ(v_menu(menu, 10, 3), 0);
    EXPECT_EQ(chosen_item, 0);
    EXPECT_NE(seen.find("Nested"), std::string::npos);
    EXPECT_EQ(scr.ptr, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(display_memory(), display_memory() + 4000), before);
}

class help_mouse : public help_test {};

TEST_F(help_mouse, a_click_on_a_link_follows_it_and_the_wheel_pages) {
    ASSERT_TRUE(mouse_start());
    // A line with # starts a page, its name before the backslash and its links after it; a line
    // with ; is text. Main gets 40 lines, enough to page through.
    std::string long_help = "#Main\\Keys\n;See Keys.\n";
    for (int i = 2; i <= 40; ++i) {
        long_help += ";line " + std::to_string(i) + "\n";
    }
    long_help += "#Keys\\\n;Enter follows a link, Esc leaves.\n";
    const auto path = write_file(long_help);
    scripted_input input;
    std::vector<std::string> seen;
    const auto look = [&] { seen.push_back(row_text(help_top, help_left, 12)); };
    input.add({wheel(1, 30, 10)});
    input.then(look);
    input.add({wheel(-1, 30, 10)});
    input.then(look);
    // "See " fills four cells, so the link starts at help_left + 4.
    input.click(help_left + 4, help_top); // "Keys" of "See Keys."
    input.then(look);
    input.add({press(30, 10, pc::mouse_right)}); // back
    input.then(look);
    input.click(75, 22); // outside the help window: as Esc
    EXPECT_EQ(helpbrowser("Main", path.c_str()), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"line 16     ", "See Keys.   ", "Enter follow",
                                              "See Keys.   "}));
}

} // namespace
} // namespace b800::test
