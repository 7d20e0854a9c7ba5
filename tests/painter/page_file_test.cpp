// The painter opens a file for what it is, by its extension and content, and writes it back in
// its own format: named at start, picked with F2, restored from a kept page, saved with F3 and
// F4. Drive C: is a scratch folder of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "editor_script.h"
#include "formats/ansi.h"
#include "formats/binary_text.h"
#include "formats/format.h"
#include "painter/page_editor.h"

namespace b800::test {
namespace {

// The same Enter serves as yes and ok; the two names only tell whether a script is answering a
// question or closing a message.
constexpr std::uint16_t yes = keys::enter; // YES is highlighted first
constexpr std::uint16_t ok = keys::enter;
// Moves from YES to NO and takes it. These are two keys, so a script that ends in no has two waits
// after the one for its last other key, which the indexes counted from the end of r rely on.
const std::vector<std::uint16_t> no = {keys::right, keys::enter};

using bytes = std::vector<std::uint8_t>;

// "ANSI art" in yellow on blue at column 2 of row 3.
formats::picture art_picture() {
    formats::picture pic;
    const std::string text = "ANSI art";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cells count from 0, so the text fills x 1 to 8 on y 2; text_of counts from 1 and finds
        // it at row 3, column 2. Attribute 0x1E is background 1, blue, and foreground 14, yellow.
        pic.at(static_cast<int>(i) + 1, 2) = {static_cast<std::uint8_t>(text[i]), 0x1E};
    }
    return pic;
}

const formats::sauce_text art_sauce{"Harbour", "ann", "gulls", "20260704"};

bytes ansi_file() {
    return formats::write_ansi(art_picture(), art_sauce).bytes;
}
bytes binary_file() {
    return formats::write_binary_text(art_picture(), art_sauce).bytes;
}
bytes text_file() {
    // Two line ends skip rows 1 and 2 and the blank skips column 1, so the A lands on the same
    // cell as in art_picture. Plain text carries no colours.
    const std::string t = "\n\n ANSI art\n";
    return {t.begin(), t.end()};
}
bytes image_file() {
    const formats::picture pic = art_picture();
    // A screen image is the cells as they lie in memory, character byte before attribute byte, so
    // the picture's array serves as the file content.
    const auto* cells = reinterpret_cast<const std::uint8_t*>(pic.cells.data());
    return {cells, cells + formats::page_bytes};
}

using page_file_test = named_page_test;

struct open_case {
    const char* name;
    bytes content;
    const char* refused; // the reason shown, or nullptr when the file is loaded
};

class a_file_named_at_start : public page_file_test,
                              public ::testing::WithParamInterface<open_case> {};

// Each wait is recorded before its key is taken, so r[0] is the screen after loading and r[1] the
// one after the first key. The pic.png case has the 4000 bytes of a screen image and is still
// refused, so there the extension decides, not the size.
TEST_P(a_file_named_at_start, is_read_for_what_it_is_or_refused_with_the_reason) {
    const open_case& c = GetParam();
    dir.write(c.name, c.content);
    editor_script s;
    if (c.refused != nullptr) {
        s.keys({ok, keys::esc}); // the page has no name and nothing to lose: Esc ends at once
    } else {
        // A loaded page has a name, so Esc brings up the save question and NO has to answer it.
        s.keys({keys::esc}).keys(no);
    }
    const auto r = edit_file(c.name, s);
    if (c.refused != nullptr) {
        EXPECT_TRUE(shows(r[0], "The file could not be loaded:")) << page_text(r[0].page);
        // Looks for a part of the screen text, so a reason may be cut short: the one for art.scn
        // stops before the byte count, which depends on what the ANSI writer produced.
        EXPECT_TRUE(shows(r[0], c.refused)) << page_text(r[0].page);
        EXPECT_EQ(text_of(r[1].page, 3, 2, 8), "        ") << "the page stays as it was";
    } else {
        EXPECT_EQ(text_of(r[0].page, 3, 2, 8), "ANSI art");
        EXPECT_TRUE(shows(r[1], " Save File ")) << "the page has the file's name";
    }
    EXPECT_EQ(dir.read(c.name), c.content) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(
    table, a_file_named_at_start,
    ::testing::Values(
        open_case{"art.ans", ansi_file(), nullptr}, open_case{"ART.BIN", binary_file(), nullptr},
        open_case{"notes.txt", text_file(), nullptr}, open_case{"pic.scn", image_file(), nullptr},
        // A name of no format: a screen image of 4000 bytes, or what its SAUCE record says.
        open_case{"pic.dat", image_file(), nullptr}, open_case{"art.dat", ansi_file(), nullptr},
        open_case{"empty.scn", {}, "It is not a screen image: it holds 0 bytes, not 4000."},
        open_case{"short.scn", bytes(100, 0x41),
                  "It is not a screen image: it holds 100 bytes, not 4000."},
        open_case{"long.scn", bytes(4001, 0x41),
                  "It is not a screen image: it holds 4001 bytes, not 4000."},
        open_case{"art.scn", ansi_file(), "It is not a screen image: it holds"},
        open_case{"plain.dat", bytes(1313, 0x41),
                  "It is not a screen image: it holds 1313 bytes, not 4000."},
        open_case{"pic.png", bytes(4000, 0), "It is a PNG image, which the painter cannot read."}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so art.ans
        // becomes art_ans.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

struct save_case {
    const char* name;
    bytes content;
    // The saved bytes are read back as this format.
    formats::format format;
    // Also decides whether the colour is checked, as the text file has neither a record nor
    // attributes.
    bool has_sauce;
};

class a_loaded_picture : public page_file_test, public ::testing::WithParamInterface<save_case> {};

TEST_P(a_loaded_picture, is_written_back_by_f3_in_its_format_with_its_sauce) {
    const save_case& c = GetParam();
    dir.write(c.name, c.content);
    // Z goes to the top left cell, which the art leaves blank, so the saved file must show both
    // the edit and the loaded text. The script answers a question after Esc even though F3 has
    // just saved.
    edit_file(c.name, editor_script{}.text("Z").keys({keys::f3, yes, keys::esc}).keys(no));
    const bytes saved = dir.read(c.name);
    formats::picture pic;
    ASSERT_TRUE(formats::read_picture(c.format, saved, pic).ok);
    EXPECT_EQ(pic.at(0, 0).ch, 'Z');
    EXPECT_EQ(pic.at(1, 2).ch, 'A');
    if (c.has_sauce) {
        const auto record = formats::split_sauce(saved).record;
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->text.title, "Harbour");
        EXPECT_EQ(record->text.author, "ann");
        EXPECT_EQ(record->text.group, "gulls");
        EXPECT_EQ(record->text.date, "20260704");
        EXPECT_EQ(pic.at(1, 2).attr, 0x1E);
    }
}

INSTANTIATE_TEST_SUITE_P(
    table, a_loaded_picture,
    ::testing::Values(save_case{"art.ans", ansi_file(), formats::format::ans, true},
                      save_case{"ART.BIN", binary_file(), formats::format::bin, true},
                      save_case{"notes.txt", text_file(), formats::format::txt, false}),
    [](const auto& info) { return std::string(info.param.name).substr(0, 3); });

TEST_F(page_file_test, f2_refuses_a_screen_image_of_another_size_and_keeps_the_page) {
    std::filesystem::create_directories(dir.root() / "ART");
    dir.write("ART/SHORT.SCN", bytes(100, 0x41));
    const auto r = run_editor(editor_script{}
                                  .text("X")
                                  .keys({keys::f2, yes})
                                  .text("\\a")
                                  .keys({keys::enter})
                                  .text("s")
                                  .keys({keys::enter, ok, keys::esc})
                                  .keys(no));
    // With one wait per key, the last four are ok, Esc, Right and Enter. The fourth from the end
    // is therefore the screen that ok closes, the one with the refusal.
    const wait_record& told = r[r.size() - 4];
    EXPECT_TRUE(shows(told, "It is not a screen image: it holds 100 bytes, not 4000."))
        << page_text(told.page);
    // The blank after X matters: the refused file is all 0x41, the letter A, so a partly loaded
    // page would show AA here.
    EXPECT_EQ(text_of(r[r.size() - 3].page, 1, 1, 2), "X ");
    EXPECT_TRUE(shows(r[r.size() - 2], " Save File As")) << "the page still has no name";
    EXPECT_EQ(dir.read("ART/SHORT.SCN"), bytes(100, 0x41));
}

TEST_F(page_file_test, a_screen_image_replaces_a_file_that_is_not_one_only_when_asked) {
    dir.write("notes.dat", bytes(100, 0x41));
    // F4 to that name: NO keeps the file.
    auto r = run_editor(editor_script{}
                            .text("X")
                            .keys({keys::f4, yes})
                            .text("notes.dat")
                            .keys({keys::enter})
                            .keys(no)
                            .keys({keys::esc})
                            .keys(no));
    // The last keys are Right, Enter, Esc, Right, Enter. Fourth from the end is the Enter that
    // takes NO, when the question is still on the screen.
    EXPECT_TRUE(shows(r[r.size() - 4], "notes.dat is no screen image."))
        << page_text(r.back().page);
    EXPECT_EQ(dir.read("notes.dat"), bytes(100, 0x41));
    // YES replaces it.
    restart();
    r = run_editor(editor_script{}
                       .text("X")
                       .keys({keys::f4, yes})
                       .text("notes.dat")
                       .keys({keys::enter, yes, keys::esc})
                       .keys(no));
    // A full screen image is 80 × 25 cells of two bytes, 4000 in all, in place of the 100 bytes
    // that were there.
    EXPECT_EQ(dir.read("notes.dat").size(), 4000u);
}

TEST_F(page_file_test, f3_asks_before_a_screen_image_replaces_a_file_that_came_meanwhile) {
    // A new page named at start; its file appears, not as a screen image, while the editor
    // waits for the first key.
    const std::vector<std::uint16_t> codes = {
        pc::key_for_char('Y'), keys::f3, yes, no[0], no[1], keys::esc, no[0], no[1]};
    std::vector<wait_record> r;
    // The script is played by hand here because the file must appear after the editor has started
    // and found no such name, yet before F3 is pressed.
    pc::current().key_wait = [&](const char* wait) {
        // Must be tested before the wait is recorded below, as r is empty only at the first wait.
        if (r.empty()) {
            dir.write("later.dat", bytes(100, 0x41));
        }
        // An editor that wants more keys than the script holds would index past the end of codes;
        // the exception ends the run instead and names the wait.
        if (r.size() == codes.size()) {
            throw std::runtime_error(std::string("editor still waiting in ") + wait);
        }
        // Recorded before the key is pushed, so r[i] is the screen that codes[i] answers.
        r.push_back({wait, read_colour_page(), hardware_cursor()});
        pc::push_key(codes[r.size() - 1]);
    };
    editor_options options;
    options.file = "later.dat";
    EXPECT_EQ(create_page(options), 0);
    // Shows that every key was used, and guards the index into r below.
    ASSERT_EQ(r.size(), codes.size());
    // Y, F3 and yes are keys 0 to 2, so wait 3 is the question that the first NO answers.
    EXPECT_TRUE(shows(r[3], "later.dat is no screen image.")) << page_text(r[3].page);
    EXPECT_EQ(dir.read("later.dat"), bytes(100, 0x41));
}

TEST_F(page_file_test, f4_to_a_picture_name_writes_that_format) {
    // The page starts without a name or format, so the extension typed at F4 is what selects ANSI.
    run_editor(editor_script{}
                   .text("W")
                   .keys({keys::f4, yes})
                   .text("out.ans")
                   .keys({keys::enter, keys::esc})
                   .keys(no));
    const bytes saved = dir.read("out.ans");
    formats::picture pic;
    ASSERT_TRUE(formats::read_ansi(saved, pic).ok);
    EXPECT_EQ(pic.at(0, 0).ch, 'W');
    // A record is written although the page was never given any SAUCE text.
    EXPECT_TRUE(formats::split_sauce(saved).record.has_value());
}

TEST_F(page_file_test, a_kept_page_that_is_no_screen_image_is_said_so_and_left) {
    dir.write("LOGO.SCN", image_file());
    dir.write("LOGO.SCN.save", bytes(100, 0x41));
    // The first Enter accepts the offer to restore, the second closes the refusal; Esc and NO then
    // leave without saving.
    const auto r = edit_file("LOGO.SCN", editor_script{}.keys({yes, ok, keys::esc}).keys(no));
    EXPECT_TRUE(shows(r[0], " Restore Page "));
    EXPECT_TRUE(shows(r[1], "It is not a screen image: it holds 100 bytes, not 4000."))
        << page_text(r[1].page);
    // After the refusal the editor falls back to LOGO.SCN itself instead of an empty page.
    EXPECT_EQ(text_of(r[2].page, 3, 2, 8), "ANSI art") << "the page is the file's";
    // The kept page is neither deleted nor overwritten when it cannot be restored.
    EXPECT_EQ(dir.read("LOGO.SCN.save"), bytes(100, 0x41));
}

} // namespace
} // namespace b800::test
