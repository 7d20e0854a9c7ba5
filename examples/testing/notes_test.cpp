// Notes tested on a headless machine: a key path, a golden screen and a disk error.
#include <b800/testing/gtest.h>

#include <fstream>
#include <string>

#include "notes.h"

namespace {

namespace bt = b800::testing; // not `using namespace b800`: GoogleTest has a ::testing too
using bt::run_state;

// Each test gets a fresh machine whose C: is a fresh temporary folder.
class notes_test : public bt::machine_test {};

TEST_F(notes_test, save_writes_the_note_and_quit_asks_first) {
    ASSERT_EQ(machine().run(notes::run), run_state::waiting);
    EXPECT_THAT(machine().screen(), bt::ShowsText(1, 2, "Notes"));

    machine().press("S"); // the menu's hot key for Save
    ASSERT_EQ(machine().resume(), run_state::waiting);
    EXPECT_THAT(machine().screen(), bt::ShowsText(11, 25, "The note is saved in NOTE.TXT."));
    std::ifstream saved(machine().folder('C') / "NOTE.TXT");
    std::string line;
    std::getline(saved, line);
    EXPECT_EQ(line, "Remember the milk.\r");

    machine().press("Enter"); // OK
    machine().press("Q");     // Quit
    ASSERT_EQ(machine().resume(), run_state::waiting);
    EXPECT_THAT(machine().screen(), bt::ShowsText(11, 34, "Leave Notes?"));
    machine().press("Enter"); // YES
    EXPECT_EQ(machine().resume(), run_state::returned);
}

TEST_F(notes_test, the_menu_looks_as_it_should) {
    ASSERT_EQ(machine().run(notes::run), run_state::waiting);
    // Rewrite with B800_UPDATE_GOLDEN=1; on a difference notes_menu.actual.scn (for b800paint)
    // is written beside it.
    EXPECT_THAT(machine().screen(), bt::MatchesGolden(NOTES_GOLDEN_DIR "/notes_menu.scn"));
    EXPECT_THAT(machine().screen(), bt::HasAttr(3, 4, "red on light gray"));
}

TEST_F(notes_test, a_write_protected_disk_is_reported) {
    machine().fail_disk(bt::disk_fault::write_protected, b800::pc::dos_op::open);
    machine().press("S");
    ASSERT_EQ(machine().run(notes::run), run_state::waiting);
    EXPECT_THAT(machine().screen(), bt::ShowsText(11, 27, "NOTE.TXT cannot be written."));
    EXPECT_FALSE(std::filesystem::exists(machine().folder('C') / "NOTE.TXT"));
    // The test ends here, in the middle: the machine closes the message box and the menu.
}

} // namespace
