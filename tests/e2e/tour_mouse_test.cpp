// The tour with the mouse alone, as a terminal reports clicks (SGR form), apart from the keys
// that only typing gives.
#include <string>

#include "tour_fixture.h"

namespace b800::test {
namespace {

class tour_mouse : public program_test {
  protected:
    // Clicks the left button on the first cell of the first place the screen shows `text`
    // (searched cell by cell, so frames and shades do not shift the columns).
    bool click_on(const std::string& text, int offset = 0) {
        const int n = static_cast<int>(text.size());
        int col = 0, row = 0;
        const bool found = terminal.wait_until([&] {
            for (int r = 1; r <= 25; ++r) {
                for (int c = 1; c + n - 1 <= 80; ++c) {
                    if (terminal.row_text(r, c, n) == text) {
                        col = c;
                        row = r;
                        return true;
                    }
                }
            }
            return false;
        });
        if (found) {
            click(col + offset, row);
        }
        return found;
    }
    void click(int col, int row) {
        const std::string at = std::to_string(col) + ";" + std::to_string(row);
        terminal.send("\x1b[<0;" + at + "M");
        terminal.send("\x1b[<0;" + at + "m");
    }
};

TEST_F(tour_mouse, a_menu_a_form_field_a_button_and_the_way_out_by_clicks) {
    start("b800tour", tour_data_dir());
    expect_text(3, 3, "Windows   ");
    ASSERT_TRUE(terminal.wait_for_output("\x1b[?1006h"));

    ASSERT_TRUE(click_on("Text entry"));
    ASSERT_TRUE(click_on("Form"));
    expect_text(7, 19, "Name: Ann Smith");
    click(27, 8); // the Street field's first column
    terminal.send("Main Street 1");
    expect_text(8, 27, "Main Street 1");
    terminal.send("\r");
    EXPECT_TRUE(screen_has("Street: Main Street 1")) << terminal.screen_text();
    ASSERT_TRUE(click_on("OK"));
    EXPECT_TRUE(terminal.wait_until(
        [&] { return terminal.screen_text().find("The card holds") == std::string::npos; }));

    click(75, 20); // outside the menus: back to the top level
    click(75, 20); // and out of it: the tour asks
    EXPECT_TRUE(screen_has("Leave the tour?")) << terminal.screen_text();
    ASSERT_TRUE(click_on("YES"));
    expect_clean_exit();
    EXPECT_NE(terminal.output().find("\x1b[?1000l"), std::string::npos);
}

TEST_F(tour_mouse, a_click_raises_a_covered_window_and_one_outside_them_leaves) {
    start("b800tour", tour_data_dir());
    ASSERT_TRUE(terminal.wait_for_output("\x1b[?1006h"));
    ASSERT_TRUE(click_on("Windows"));
    expect_text(5, 4, "Overlapping windows"); // the sub-menu's first item
    click(4, 5);
    // Window One (interior from column 6, row 4) lies under Two, whose frame crosses its row 7.
    expect_text(7, 7, "moving one r┌");
    click(8, 5);
    expect_text(7, 7, "moving one repaints the rest.");
    click(75, 3); // outside every window: back to the menu
    expect_text(5, 4, "Overlapping windows");
    click(75, 22);
    click(75, 22);
    EXPECT_TRUE(screen_has("Leave the tour?")) << terminal.screen_text();
    ASSERT_TRUE(click_on("YES"));
    expect_clean_exit();
}

} // namespace
} // namespace b800::test
