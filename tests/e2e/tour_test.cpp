#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "b800/testing/temporary_folder.h"
#include "tour_fixture.h"

namespace b800::test {
namespace {

// Keys as a terminal sends them.
constexpr const char* enter = "\r";
constexpr const char* tab = "\t";
constexpr const char* esc = "\x1b";
constexpr const char* right = "\x1b[C";
constexpr const char* end = "\x1b[F";
constexpr const char* alt_f1 = "\x1b[1;3P";

class tour : public program_test {
  protected:
    // A lone Esc is told from the start of a key sequence by the pause after it.
    void press_esc() {
        terminal.send(esc);
        terminal.pump(150ms);
    }
};

TEST_F(tour, goes_from_the_menu_into_a_form_and_the_help_browser_and_back_out) {
    start("b800tour", tour_data_dir());
    expect_text(1, 23, "b800: a tour of the text-mode toolkit");
    expect_text(3, 3, "Windows   ");

    // Text entry, then its Form item, by their hot keys.
    terminal.send("t");
    expect_text(6, 4, "Form");
    terminal.send("f");
    expect_text(7, 19, "Name: Ann Smith");
    EXPECT_TRUE(screen_has("Tab or Shift-Tab moves between fields")) << terminal.screen_text();
    terminal.send(end);
    terminal.send(" Jones");
    terminal.send(tab);
    terminal.send("Main Street 1");
    expect_text(8, 27, "Main Street 1");
    terminal.send(enter);
    EXPECT_TRUE(screen_has("The card holds")) << terminal.screen_text();
    EXPECT_TRUE(screen_has("Name: Ann Smith Jones")) << terminal.screen_text();
    EXPECT_TRUE(screen_has("Street: Main Street 1")) << terminal.screen_text();
    terminal.send(enter);
    expect_text(7, 4, "Line editor");
    EXPECT_TRUE(terminal.wait_until(
        [&] { return terminal.screen_text().find("The card holds") == std::string::npos; }));

    // Back to the top level, then Help and its Toolkit help.
    press_esc();
    terminal.send("h");
    expect_text(8, 4, "Toolkit help");
    terminal.send("t");
    expect_text(5, 10, "Right and Left choose a topic");
    // The first link is selected, the others are shown as links.
    expect_colours(12, 7, 15, 0);
    expect_colours(12, 8, 1, 7);
    terminal.send(right);
    terminal.send(enter);
    expect_text(5, 10, "print writes a string");
    terminal.send(alt_f1);
    expect_text(5, 10, "Right and Left choose a topic");
    press_esc();
    expect_cells(10, 40, 3, "\u2591\u2591\u2591"); // the desktop again where the help was
    expect_text(8, 4, "Toolkit help");

    // Out of the menu: the tour asks before it ends.
    press_esc();
    press_esc();
    EXPECT_TRUE(screen_has("Leave the tour?")) << terminal.screen_text();
    terminal.send("y");
    expect_clean_exit();
    EXPECT_FALSE(terminal.alternate_screen());
}

TEST_F(tour, colour_table_shows_backgrounds_8_to_15_blinking_or_bright) {
    start("b800tour", tour_data_dir());
    expect_text(3, 3, "Windows   ");
    terminal.send("w");
    terminal.send("s");
    EXPECT_TRUE(screen_has("Sixteen foregrounds on sixteen backgrounds:"))
        << terminal.screen_text();
    // Background 9, foreground 0: blinking on blue, then on light blue without blinking.
    EXPECT_TRUE(screen_has("Backgrounds 8-15 blink (bit 7)")) << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_until([&] { return terminal.cell(23, 12).blink; }));
    EXPECT_EQ(terminal.cell(23, 12).bg, shown_colour(1));
    EXPECT_EQ(terminal.cell(6, 12).bg, shown_colour(1)); // background 1 itself
    EXPECT_FALSE(terminal.cell(6, 12).blink);
    terminal.send("b");
    EXPECT_TRUE(screen_has("Backgrounds 8-15 are bright (bit 7)")) << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_until([&] { return !terminal.cell(23, 12).blink; }));
    EXPECT_EQ(terminal.cell(23, 12).bg, shown_colour(9));
    press_esc();
    press_esc();
    press_esc();
    EXPECT_TRUE(screen_has("Leave the tour?")) << terminal.screen_text();
    terminal.send("y");
    expect_clean_exit();
}

TEST_F(tour, help_contents_show_every_topic) {
    start("b800tour", tour_data_dir());
    expect_text(3, 3, "Windows   ");
    terminal.send("h");
    expect_text(8, 4, "Toolkit help");
    terminal.send("t");
    expect_text(5, 10, "Right and Left choose a topic");
    for (const char* topic : {"Windows", "Critical errors", "Using the toolkit"}) {
        EXPECT_TRUE(screen_has(topic)) << topic << "\n" << terminal.screen_text();
    }
    // The page fits the window: no arrow says that more follows.
    EXPECT_EQ(terminal.screen_text().find("\u2193"), std::string::npos) << terminal.screen_text();
    press_esc();
    press_esc();
    // Quit by its hot key: the bottom line tells of it while its question is open.
    terminal.send("q");
    EXPECT_TRUE(screen_has("Leave the tour?")) << terminal.screen_text();
    EXPECT_NE(terminal.row_text(25).find("Leave the tour"), std::string::npos)
        << terminal.row_text(25);
    terminal.send("y");
    expect_clean_exit();
}

// Before it is installed, the tour started from a folder of the user's finds its help in the
// build tree's copy of its data folder.
TEST_F(tour, finds_its_help_in_the_build_tree_from_any_folder) {
    if (std::filesystem::exists(std::string(B800_DATA_DIR) + "/b800tour.hlp")) {
        GTEST_SKIP() << "the tour's files are installed in " B800_DATA_DIR;
    }
    const b800::testing::temporary_folder dir("b800tour");
    start("b800tour", dir.root().string());
    expect_text(3, 3, "Windows   ");
    terminal.send("h");
    expect_text(8, 4, "Toolkit help");
    terminal.send("t");
    expect_text(5, 10, "Right and Left choose a topic");
    EXPECT_EQ(terminal.screen_text().find("is neither in the current"), std::string::npos)
        << terminal.screen_text();
    press_esc();
    press_esc();
    terminal.send("q");
    EXPECT_TRUE(screen_has("Leave the tour?")) << terminal.screen_text();
    terminal.send("y");
    expect_clean_exit();
}

} // namespace
} // namespace b800::test
