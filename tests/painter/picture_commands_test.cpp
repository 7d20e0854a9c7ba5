// Import (Shift-F2), Export (Shift-F3) and the F10 menu bar, on drive C: mapped to a scratch
// folder that holds pictures in ART.
#include <filesystem>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "editor_script.h"
#include "formats/ansi.h"
#include "formats/binary_text.h"
#include "painter_fixture.h"

namespace b800::test {
namespace {

// Runs the page editor on scripted keys and checks pictures on their way in and out of it. The
// fixture fills a scratch folder, maps it as drive C: and resets the machine; a test chains its
// keys in an editor_script, and run_editor returns the screens recorded at the waits for a key.
// Each record is taken before its key is answered, so r[n] shows what the first n keys led to.
// Tests find a record by counting from either end or by a dialog's text. Exported files are read
// back from the folder after the run.
constexpr std::uint16_t yes = keys::enter; // YES is highlighted first
constexpr std::uint16_t ok = keys::enter;

// The first wait whose screen shows `text`, or -1.
int first_showing(const std::vector<wait_record>& r, const std::string& text) {
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (shows(r[i], text)) {
            return static_cast<int>(i);
        }
    }
    // Callers assert that the result is at least 0 before they index with it: -1 would turn into a
    // huge unsigned index.
    return -1;
}

// The art lies inside the page, away from the indicator cell. Positions here are 0-based and those
// of text_of 1-based, so the first letter at (2, 3) is looked up as row 4, column 3.
formats::picture art_picture() {
    formats::picture pic;
    const std::string text = "ANSI \xDB\xB2 art";
    for (std::size_t i = 0; i < text.size(); ++i) {
        pic.at(static_cast<int>(i) + 2, 3) = {static_cast<std::uint8_t>(text[i]), 0x1E};
    }
    return pic;
}

// The cells of a page, the indicator cell left out.
bool same_painting(const page_bytes& a, const formats::picture& pic) {
    // The comparison takes the picture's cells as consecutive character and attribute pairs, row
    // after row, 80 to a row, which is the layout of the colour page.
    const auto* b = reinterpret_cast<const std::uint8_t*>(pic.cells.data());
    // Row 25 starts at byte 2 * 24 * 80 = 3840, so the two ranges are bytes 2 to 3839 and 3842 to
    // 3999. Besides the indicator in column 1 of row 25, the cell at (1, 1) is not compared
    // either.
    return std::equal(a.begin() + 2, a.begin() + 2 * 24 * 80, b + 2) &&
           std::equal(a.begin() + 2 * 24 * 80 + 2, a.end(), b + 2 * 24 * 80 + 2);
}

// The files in ART start with different letters, so a test can name one in the picker by its first
// letter. A test that adds a file there has to keep that up.
class picture_commands_test : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.root() / "ART");
        dir.write("ART/LOGO.ANS", formats::write_ansi(art_picture(), {}).bytes);
        std::string tall;
        for (int row = 1; row <= 30; ++row) {
            tall += "line " + std::to_string(row) + "\r\n";
        }
        // Thirty rows are five more than the screen holds, so the last ones come into view only by
        // scrolling.
        dir.write("ART/TALL.ANS", std::vector<std::uint8_t>(tall.begin(), tall.end()));
        // E9h opens a three-byte sequence in UTF-8, and here the text ends right after it, so the
        // file is not valid UTF-8.
        dir.write("ART/BAD.TXT", std::vector<std::uint8_t>{'c', 'a', 'f', 0xE9});
        restart();
    }

    // Renews the machine but not the folder: files written by an earlier run in the same test are
    // still on drive C: for the next one.
    void restart() {
        fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    }

    // Shift-F2, the kind of file (`down` steps from ANSI art), then ART\<letter…> in the picker.
    static editor_script import_file(int down, const std::string& name_start) {
        // The number of keys depends on the arguments: steps 0 and "logo" make 10, steps 2 and "b"
        // make 9. Tests that import therefore count their records from the back or from a dialog.
        editor_script s;
        s.keys({keys::shift_f2}).repeat(keys::down, down).keys({keys::enter});
        s.text("\\a").keys({keys::enter}).text(name_start).keys({keys::enter});
        return s;
    }

    // Takes the first script by value and appends the codes of the second, so neither of the
    // caller's scripts changes and calls can be nested.
    static editor_script then(editor_script s, const editor_script& more) {
        s.codes.insert(s.codes.end(), more.codes.begin(), more.codes.end());
        return s;
    }

    // The caller names the reader; it is not derived from the extension.
    formats::picture exported(const std::string& name, bool ansi) const {
        const auto bytes = dir.read(name);
        formats::picture pic;
        const auto result =
            ansi ? formats::read_ansi(bytes, pic) : formats::read_binary_text(bytes, pic);
        // ASSERT_TRUE needs a function that returns void, so a failed read is noted here and the
        // test goes on with whatever the reader left in the picture.
        EXPECT_TRUE(result.ok) << name << ": " << result.message;
        return pic;
    }

    // Each test gets a folder of its own, made before SetUp runs and removed after the test.
    scratch_dir dir;
};

TEST_F(picture_commands_test, import_brings_ansi_art_onto_the_page_as_one_undo_step) {
    const auto r =
        run_editor(then(import_file(0, "logo"), editor_script{}
                                                    .keys({keys::ctrl_z, keys::ctrl_y, keys::esc})
                                                    .keys({keys::right, keys::enter})));
    ASSERT_GE(r.size(), 10u);
    EXPECT_TRUE(shows(r[1], " Import "));
    EXPECT_TRUE(shows(r[1], "ANSI art") && shows(r[1], "*.ans") && shows(r[1], "*.txt"));
    // Five keys follow the import (Ctrl-Z, Ctrl-Y, Esc, Right, Enter), so the fifth record from
    // the end is the page just before Ctrl-Z.
    const wait_record& imported = r[r.size() - 5];
    EXPECT_TRUE(same_painting(imported.page, art_picture())) << page_text(imported.page);
    EXPECT_EQ(attr_of(imported.page, 1, 25), 0x07) << "the colours are reset as by a load";
    // Ctrl-Z takes the whole import back, Ctrl-Y brings it again.
    EXPECT_EQ(text_of(r[r.size() - 4].page, 4, 3, 4), "    ");
    EXPECT_EQ(text_of(r[r.size() - 3].page, 4, 3, 4), "ANSI");
    // The imported page is not saved: Esc asks for a screen-image name.
    EXPECT_TRUE(shows(r[r.size() - 2], " Save File As"));
}

TEST_F(picture_commands_test, a_picture_taller_than_the_screen_is_imported_whole) {
    // No SAUCE record: the width is asked, 80 offered; Ctrl-End then shows the last row.
    const auto r = run_editor(then(
        import_file(0, "t"),
        editor_script{}.keys({keys::enter, keys::ctrl_end, keys::esc, keys::right, keys::enter})));
    const int asked = first_showing(r, " Width of the picture ");
    ASSERT_GE(asked, 0);
    EXPECT_EQ(text_of(r[asked].page, 10, 28, 3), "80 ");
    EXPECT_EQ(first_showing(r, "imported in part"), -1);
    const wait_record& top = r[r.size() - 4];
    EXPECT_EQ(text_of(top.page, 1, 1, 7), "line 1 ");
    const wait_record& bottom = r[r.size() - 3];
    EXPECT_EQ(text_of(bottom.page, 25, 2, 6), "ine 30") << "the indicator stands over column 1";
    EXPECT_EQ(text_of(bottom.page, 1, 1, 7), "line 6 ");
    EXPECT_EQ(bottom.cursor.row, 25);
    EXPECT_EQ(bottom.cursor.col, 80);
}

TEST_F(picture_commands_test, a_file_that_cannot_be_read_leaves_the_page) {
    // KEEP is typed before the colour changes; eight presses of F5 then take the foreground from 7
    // to 15, so the Z typed after the failed import must come out in 0Fh.
    const auto r =
        run_editor(then(editor_script{}.text("KEEP").repeat(keys::f5, 8), // white on black
                        then(import_file(2, "b"), editor_script{}.keys({ok}).text("Z").keys(
                                                      {keys::esc, keys::right, keys::enter}))));
    const int told = first_showing(r, "The file could not be imported:");
    ASSERT_GE(told, 0);
    EXPECT_TRUE(shows(r[told], "not UTF-8"));
    EXPECT_EQ(text_of(r[told + 1].page, 1, 1, 4), "KEEP");
    const wait_record& typed = r[r.size() - 3];
    EXPECT_EQ(char_of(typed.page, 5, 1), 'Z');
    EXPECT_EQ(attr_of(typed.page, 5, 1), 0x0F) << "the chosen colours stay after the dialogs";
}

TEST_F(picture_commands_test, export_writes_the_format_picked_and_offers_its_name_again) {
    // OUT is typed without an extension and the format picked adds .ans. The C typed between the
    // exports can reach the file only through the second one.
    const auto r =
        run_editor(editor_script{}
                       .text("AB")
                       .keys({keys::shift_f3, keys::down, keys::enter})
                       .text("OUT")
                       .keys({keys::enter})
                       .text("C")
                       .keys({keys::shift_f3, yes, keys::esc, keys::right, keys::enter}));
    EXPECT_TRUE(shows(r[3], " Export ") && shows(r[3], "*.png") && shows(r[3], "*.html"));
    formats::picture pic = exported("OUT.ans", true);
    EXPECT_EQ(pic.at(0, 0).ch, 'A');
    EXPECT_EQ(pic.at(1, 0).ch, 'B');
    EXPECT_EQ(pic.at(2, 0).ch, 'C') << "the second export went to the same file";
    EXPECT_EQ(pic.at(0, 24).ch, ' ') << "the indicator is not exported";
    EXPECT_EQ(pic.at(0, 24).attr, 0x07) << "but a blank in the colours";
    EXPECT_EQ(pic.at(2, 0).attr, 0x07) << "after the dialogs typing goes on in the chosen colours";
    const int offer = first_showing(r, "Export the page to");
    ASSERT_GE(offer, 0);
    EXPECT_TRUE(shows(r[offer], "OUT.ans"));
}

TEST_F(picture_commands_test, a_typed_extension_chooses_the_format_and_replacing_asks_first) {
    dir.write("OLD.bin", std::vector<std::uint8_t>{'o', 'l', 'd'});
    auto r = run_editor(editor_script{}
                            .text("Z")
                            .keys({keys::shift_f3, keys::enter}) // screen image, but…
                            .text("OLD.bin")                     // …the name says binary text
                            .keys({keys::enter, keys::right, keys::enter})
                            .keys({keys::esc, keys::right, keys::enter}));
    const int asked = first_showing(r, "exists. Replace it?");
    ASSERT_GE(asked, 0);
    EXPECT_EQ(dir.read("OLD.bin"), (std::vector<std::uint8_t>{'o', 'l', 'd'})) << "NO keeps it";
    // The first run answered NO, so OLD.bin still exists and the same keys lead to the question
    // again, this time answered YES.
    restart();
    r = run_editor(editor_script{}
                       .text("Z")
                       .keys({keys::shift_f3, keys::enter})
                       .text("OLD.bin")
                       .keys({keys::enter, yes})
                       .keys({keys::esc, keys::right, keys::enter}));
    EXPECT_EQ(exported("OLD.bin", false).at(0, 0).ch, 'Z');
    // The cells take 80 * 25 * 2 = 4000 bytes; the other 129 are the size of an end-of-file
    // character and a SAUCE record.
    EXPECT_EQ(dir.read("OLD.bin").size(), 4000u + 1 + 128);
}

TEST_F(picture_commands_test, an_imported_picture_keeps_its_name_for_export_but_f3_saves_scn) {
    const auto r = run_editor(
        then(import_file(0, "logo"),
             editor_script{}
                 .text("x")
                 .keys({keys::shift_f3, yes, keys::f3})
                 .keys({keys::right, keys::enter, keys::esc, keys::right, keys::enter})));
    const int offer = first_showing(r, "Export the page to");
    ASSERT_GE(offer, 0);
    EXPECT_TRUE(shows(r[offer], "LOGO.ANS"));
    EXPECT_EQ(exported("ART/LOGO.ANS", true).at(0, 0).ch, 'x');
    // At the offer YES is pressed, then F3, so the dialog F3 opens is two records further on.
    EXPECT_TRUE(shows(r[offer + 2], " Save File As")) << "F3 asks for a screen-image name";
}

TEST_F(picture_commands_test, the_menu_bar_shows_every_entry_with_its_key) {
    // The first menu opens from the bar, Right opens each next one, and Esc leaves the bar.
    const auto r = run_editor(editor_script{}.keys(
        {keys::f10, keys::enter, keys::right, keys::right, keys::right, keys::esc, keys::esc}));
    // Seven keys give seven records: the bar at 1, the open menus at 2 to 5, and at 6 the screen
    // after the first Esc. The second Esc leaves the editor.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_TRUE(shows(r[1], " File  Edit  Options  Help "));
    const std::vector<std::vector<const char*>> menus = {
        {"Load...            F2", "Save               F3", "Save as...         F4",
         "Import...    Shift-F2", "Export...    Shift-F3", "Quit              Esc"},
        {"Undo           Ctrl-Z", "Redo           Ctrl-Y", "Block corner   Ctrl-B",
         "Other corner   Ctrl-E", "Copy block     Ctrl-C", "Cut block      Ctrl-X",
         "Paste          Ctrl-V", "Fill block     Ctrl-F", "Recolour block Ctrl-R",
         "Frame block    Ctrl-O"},
        {"Bright backgrounds   Alt-B", "Double lines        Ctrl-D", "Half-block brush    Ctrl-P"},
        {"Help               F1"},
    };
    for (std::size_t menu = 0; menu < menus.size(); ++menu) {
        const wait_record& open = r[2 + menu];
        for (const char* entry : menus[menu]) {
            EXPECT_TRUE(shows(open, entry)) << entry << "\n" << page_text(open.page);
        }
    }
    EXPECT_EQ(page_text(r.back().page), page_text(r[0].page)) << "the bar is gone again";
}

TEST_F(picture_commands_test, a_menu_entry_does_what_its_key_does) {
    // Edit, Undo by its hot key takes back the typed text; File, Export by its hot key starts
    // the export; File, Quit leaves the editor.
    const auto r = run_editor(editor_script{}
                                  .text("AB")
                                  .keys({keys::f10, keys::right, keys::enter})
                                  .text("u")
                                  .keys({keys::f10, keys::enter})
                                  .text("e")
                                  .keys({keys::esc, keys::f10})
                                  .text("fq")
                                  .keys({keys::right, keys::enter}));
    // Typed characters are undone one at a time: Undo takes the B back and the A stays.
    EXPECT_EQ(text_of(r[6].page, 1, 1, 2), "A ");
    EXPECT_TRUE(shows(r[9], " Export ") && shows(r[9], "*.png"));
    EXPECT_TRUE(shows(r[13], " Save File As")) << "Quit asks, as Esc does, to save the page";
}

TEST_F(picture_commands_test, options_switch_the_line_style_of_the_box_keys) {
    const auto r = run_editor(editor_script{}
                                  .keys({keys::f10})
                                  .text("od")
                                  .keys({keys::alt_q, keys::esc, keys::right, keys::enter}));
    // Record 4 follows F10, o, d and Alt-Q. With single lines the corner would be DAh.
    EXPECT_EQ(char_of(r[4].page, 1, 1), 0xC9) << "a double top-left corner";
}

TEST_F(picture_commands_test, bit_7_goes_in_and_out_as_the_bright_background_switch_says) {
    // The art's colours, 1Eh, leave bit 7 clear, so the switch has to travel as a setting of the
    // file and not as a bright cell.
    formats::picture ice = art_picture();
    ice.bright_backgrounds = true;
    dir.write("ART/ICE.ANS", formats::write_ansi(ice, {}).bytes);
    // An iCE picture switches bit 7 to bright backgrounds, and exports keep it so.
    run_editor(then(
        import_file(0, "i"),
        editor_script{}
            .keys({keys::shift_f3, keys::right, keys::enter, keys::down, keys::down, keys::enter})
            .text("OUT1")
            .keys({keys::enter, keys::esc, keys::right, keys::enter})));
    EXPECT_TRUE(exported("OUT1.bin", false).bright_backgrounds);
    // A page of its own exports blink until Alt-B switches to bright backgrounds.
    restart();
    // The second export declines the name offered and picks ANSI art anew, so BLINK.ans keeps the
    // state from before Alt-B and the two files can be compared.
    run_editor(editor_script{}
                   .text("x")
                   .keys({keys::shift_f3, keys::down, keys::enter})
                   .text("BLINK")
                   .keys({keys::enter, keys::alt_b, keys::shift_f3})
                   .keys({keys::right, keys::enter}) // not to BLINK.ans again
                   .keys({keys::down, keys::enter})
                   .text("BRIGHT")
                   .keys({keys::enter, keys::esc, keys::right, keys::enter}));
    EXPECT_FALSE(exported("BLINK.ans", true).bright_backgrounds);
    EXPECT_TRUE(exported("BRIGHT.ans", true).bright_backgrounds);
}

} // namespace
} // namespace b800::test
