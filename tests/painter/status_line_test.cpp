/*
 * Checks the painter's status row at two levels. The first tests fill a status_facts by hand, turn
 * it into cells with status_line and compare characters and colours, with no editor running. The
 * fixture tests feed scripted keys to the editor and read the row shown at its waits for a key.
 * There status[i] and waits[i] are the state after i codes of the script, so adding or removing a
 * key shifts the indexes after it.
 */
#include "painter/status_line.h"

#include <filesystem>

#include "b800/input/keys.h"
#include "editor_script.h"

namespace b800::test {
namespace {

constexpr std::uint16_t yes = keys::enter;
const std::uint16_t key_n = pc::key_for_char('n');

// Columns count from 1 and a cell is two bytes, character then attribute, so column 27 has its
// attribute at index 26 * 2 + 1 = 53. A column of 0 would index before the array.
std::uint8_t status_attr(const status_cells& cells, int col) {
    return cells[(col - 1) * 2 + 1];
}

using status_line_test = editor_on_scratch_drive;

TEST(status_line, lays_out_every_fact_on_one_row) {
    status_facts f;
    f.name = "C:\\ART\\LOGO.SCN";
    f.modified = true;
    f.x = 80;
    f.y = 25;
    f.fc = 14;
    f.bc = 1;
    f.insert = true;
    f.graphic = 0xFE;
    const status_cells cells = status_line(f);
    // Width and height are not set here, so 80x25 comes from the defaults of status_facts. The
    // folder is cut from the name, and the hints end exactly in column 80.
    EXPECT_EQ(
        status_text(cells),
        " LOGO.SCN    *80,25 80x25 A 14/1  INS \xFE       Blink F1Help F2Load F3Save EscQuit");
    EXPECT_EQ(status_attr(cells, 27), 0x1E); // the sample in the chosen colours
    EXPECT_EQ(status_attr(cells, 28), 0x70);
    EXPECT_EQ(status_attr(cells, 14), 0x74); // the modified mark
    EXPECT_EQ(status_attr(cells, 53), 0x74); // F1
    EXPECT_EQ(status_attr(cells, 55), 0x70); // Help
    EXPECT_EQ(status_attr(cells, 74), 0x74); // Esc
    EXPECT_EQ(status_attr(cells, 80), 0x70);
    f.name = "";
    f.modified = false;
    f.x = 1;
    f.y = 1;
    f.fc = 7;
    f.bc = 0;
    f.insert = false;
    // The position is set flush right in columns 15 to 19, so a short 1,1 leaves the fields after
    // it where 80,25 had them.
    EXPECT_EQ(status_text(status_line(f), 1, 40), " new page       1,1 80x25 A 7/0   OVR \xFE ");
    f.bright_backgrounds = true;
    // Bright is a letter longer than Blink: it fills columns 47 to 52 and leaves 53 blank, where
    // F1 began before.
    EXPECT_EQ(status_text(status_line(f), 46, 8), " Bright ");
    f.name = "a_rather_long_name.scn";
    EXPECT_EQ(status_text(status_line(f), 1, 14), " a_rather_lo~ ");
}

TEST(status_line, a_large_page_takes_room_from_the_key_hints_but_keeps_help_and_quit) {
    status_facts f;
    f.x = 1000;
    f.y = 10000;
    f.width = 1000;
    f.height = 10000;
    f.fc = 15;
    f.bc = 15;
    f.bright_backgrounds = true;
    // The literal is split since a hex escape takes in every hex digit after it, and the B of BLK
    // is one.
    f.tools = "\xDC\xCD"
              "BLK";
    // The long position and size push the colour sample from column 27 to 37. F2Load and F3Save
    // give way, while EscQuit still ends in column 80.
    EXPECT_EQ(status_text(status_line(f)),
              " new page     1000,10000 1000x10000 A 15/15 OVR \xA9 \xDC\xCD"
              "BLK Bright    F1Help EscQuit");
}

TEST(status_line, shows_a_full_8_3_name_whole) {
    struct name_case {
        const char* name;
        const char* shown; // columns 1 to 14: a blank, the name, the modified mark
    };
    // Twelve characters fit whole. With a thirteenth the name keeps its first eleven and ends in
    // ~, so the mark stays in column 14.
    for (const name_case& c : {name_case{"C:\\ART\\ABCDEFGH.SCN", " ABCDEFGH.SCN*"},
                               name_case{"ABCDEFGH.SCN", " ABCDEFGH.SCN*"},
                               name_case{"ABCDEFGHI.SCN", " ABCDEFGHI.S~*"}}) {
        status_facts f;
        f.modified = true;
        f.name = c.name;
        EXPECT_EQ(status_text(status_line(f), 1, 14), c.shown) << c.name;
    }
}

TEST_F(status_line_test, follows_the_cursor_mode_colours_and_character) {
    const auto run = run_editor_with_status(
        editor_script{}
            .keys({keys::right, keys::down, keys::ins, keys::f5, keys::f6, keys::f7})
            .keys({keys::esc}));
    EXPECT_EQ(status_text(run.status[0], 1, 40), " new page       1,1 80x25 A 7/0   OVR \xA9 ");
    // Six keys later the cursor is at 2,2, insert mode is on, the colours went from 7/0 to 8/1 and
    // the graphics character from 0xA9 to 0xAA.
    EXPECT_EQ(status_text(run.status[6], 1, 40), " new page       2,2 80x25 A 8/1   INS \xAA ");
    EXPECT_EQ(status_attr(run.status[6], 27), 0x18);
    EXPECT_TRUE(run.hidden_at_end);
}

TEST_F(status_line_test, shows_the_chosen_colours_again_after_the_name_entry) {
    // After the name entry typing goes on in the chosen 7/0, and the line says so.
    const auto run = run_editor_with_status(editor_script{}
                                                .text("A")
                                                .keys({keys::f4, yes})
                                                .text("P")
                                                .keys({keys::enter})
                                                .text("B")
                                                .keys({keys::f5, keys::esc, key_n}));
    // Codes 0 to 4 type A and save under the name P, so status[5] is the row shown while the
    // editor waits for B.
    EXPECT_EQ(status_text(run.status[5], 27, 5), "A 7/0");
    EXPECT_EQ(status_attr(run.status[5], 27), 0x07);
    EXPECT_EQ(attr_of(run.waits[6].page, 2, 1), 0x07); // B in what the line showed
    EXPECT_EQ(status_text(run.status[7], 27, 5), "A 8/0");
}

TEST_F(status_line_test, alt_b_switches_between_blink_and_bright_backgrounds) {
    auto& m = pc::current();
    const auto run = run_editor_with_status(
        editor_script{}.keys({keys::alt_b, keys::alt_b, keys::alt_b, keys::esc}));
    EXPECT_EQ(status_text(run.status[0], 47, 6), "Blink ");
    EXPECT_EQ(status_text(run.status[1], 47, 6), "Bright");
    EXPECT_EQ(status_text(run.status[2], 47, 6), "Blink ");
    EXPECT_EQ(status_text(run.status[3], 47, 6), "Bright");
    EXPECT_FALSE(m.blink_enabled); // the machine's switch, which the terminal shows
    // The page's bytes are the same either way: the switch is no change of the page.
    EXPECT_EQ(run.waits[3].page, run.waits[0].page);
}

TEST_F(status_line_test, the_modified_mark_follows_saves_and_undo) {
    const auto run = run_editor_with_status(editor_script{}
                                                .text("A")
                                                .keys({keys::f4, yes})
                                                .text("P")
                                                .keys({keys::enter})
                                                .text("B")
                                                .keys({keys::ctrl_z, keys::ctrl_z, keys::ctrl_y})
                                                .keys({keys::ctrl_y, keys::ctrl_z})
                                                .keys({keys::esc, key_n}));
    const auto mark = [&](std::size_t i) { return status_text(run.status[i], 1, 14); };
    EXPECT_EQ(mark(0), " new page     ");
    EXPECT_EQ(mark(1), " new page    *");  // A typed
    EXPECT_EQ(mark(5), " P.scn        ");  // saved
    EXPECT_EQ(mark(6), " P.scn       *");  // B typed
    EXPECT_EQ(mark(7), " P.scn        ");  // B undone: the saved page
    // The page is blank as at the start, yet marked: the comparison is with the page last saved,
    // which holds A. The name P.scn stays, as undoing a letter does not touch the file.
    EXPECT_EQ(mark(8), " P.scn       *");  // A undone too
    EXPECT_EQ(mark(9), " P.scn        ");  // A redone
    EXPECT_EQ(mark(10), " P.scn       *"); // B redone
    EXPECT_EQ(mark(11), " P.scn        "); // B undone again
}

TEST_F(status_line_test, a_loaded_page_shows_its_file_name_unmodified) {
    std::filesystem::create_directories(dir.root() / "ART");
    dir.write("ART/LOGO.SCN", pattern_page(2));
    const auto run = run_editor_with_status(editor_script{}
                                                .keys({keys::f2, yes})
                                                .text("\\a")
                                                .keys({keys::enter})
                                                .text("l")
                                                .keys({keys::enter, keys::esc, key_n}));
    EXPECT_EQ(status_text(run.status[7], 1, 14), " LOGO.SCN     ");
}

} // namespace
} // namespace b800::test
