/*
 * Checks how the painter's arguments become a command and what the editor then does with a file
 * named at the start. The first half is pure parsing: tables of argument lists go through one
 * helper and the resulting fields are compared. The second half runs the whole editor on a scratch
 * drive C: with scripted keys, where r[i] is the screen just before key i is handled. The script
 * must be used up exactly when the editor ends, so an extra or a missing question fails the run
 * too.
 */
#include "painter/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "b800/input/keys.h"
#include "editor_script.h"
#include "painter/page_editor.h"

namespace b800::test {
namespace {

using action = painter_command::action;

// The list holds only what follows the program's name, so an empty one stands for a bare start.
painter_command read(std::vector<const char*> args) {
    return read_painter_command(args);
}

// The limit is on the cells, not on either side: 65535x256 is 16,776,960 cells and passes, while
// one more row makes 16,842,495 and is refused.
TEST(painter_command_line, reads_the_size_of_a_new_page) {
    struct size_case {
        std::vector<const char*> args;
        int width; // 0: a usage error
        int height;
    };
    const std::vector<size_case> cases = {
        {{"--size", "100x40"}, 100, 40},
        {{"--size=1X1", "pic.ans"}, 1, 1},
        {{"--size", "65535x256"}, 65535, 256},
        {{"--size", "65535x257"}, 0, 0}, // more cells than a page holds
        {{"--size", "0x25"}, 0, 0},
        {{"--size", "80"}, 0, 0},
        {{"--size", "80x"}, 0, 0},
        {{"--size", "-8x25"}, 0, 0},
        {{"--size"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const painter_command got = read(c.args);
        EXPECT_EQ(got.what, c.width == 0 ? action::usage_error : action::paint);
        // A refused size must leave both sides 0, so the 80 of "80x" may not linger in the result.
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.height, c.height);
    }
}

// Reading stops at the first argument that settles the outcome: --help wins over a later --bogus,
// but -x before --help is an error. What was read up to then stays, as a.scn does when b.scn is
// one file too many. A file turns the intro off only when the outcome is to paint, so pic.scn with
// --version still has it on.
TEST(painter_command_line, reads_the_options_and_one_file) {
    struct command_case {
        std::vector<const char*> args;
        action what;
        bool intro;
        std::string file;
    };
    // The table below keeps only a pointer into this string, so it must outlive the loop.
    const std::string long_name(300, 'a');
    const std::vector<command_case> cases = {
        {{}, action::paint, true, ""},
        {{"--no-intro"}, action::paint, false, ""},
        {{"pic.scn"}, action::paint, false, "pic.scn"}, // a FILE skips the start screens
        {{"--no-intro", "pic.scn"}, action::paint, false, "pic.scn"},
        {{"pic.scn", "--no-intro"}, action::paint, false, "pic.scn"},
        {{"--", "--no-intro"}, action::paint, false, "--no-intro.scn"},
        {{"-"}, action::paint, false, "-.scn"},
        {{"missing"}, action::paint, false, "missing.scn"}, // as a typed name
        {{"art/pic"}, action::paint, false, "art/pic.scn"},
        {{"my.dir/pic"}, action::paint, false, "my.dir/pic.scn"},
        {{"pic.ans"}, action::paint, false, "pic.ans"},
        {{"--help", "--bogus"}, action::help, true, ""},
        {{"-h"}, action::help, true, ""},
        {{"pic.scn", "--version"}, action::version, true, "pic.scn"},
        {{"-V"}, action::version, true, ""},
        {{"--bogus"}, action::usage_error, true, ""},
        {{"-x", "--help"}, action::usage_error, true, ""},
        {{"a.scn", "b.scn"}, action::usage_error, true, "a.scn"},
        {{""}, action::usage_error, true, ""},
        {{long_name.c_str()}, action::usage_error, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        const painter_command got = read(c.args);
        EXPECT_EQ(got.what, c.what);
        EXPECT_EQ(got.intro, c.intro);
        EXPECT_EQ(got.file, c.file);
        EXPECT_EQ(got.error.empty(), c.what != action::usage_error);
    }
    EXPECT_EQ(read({"--bogus"}).error, "unknown option '--bogus'");
}

TEST(painter_command_line, reads_the_text_mode_and_leaves_judging_it_to_the_terminal) {
    struct mode_case {
        std::vector<const char*> args;
        std::string mode; // empty: a usage error
    };
    const std::vector<mode_case> cases = {
        {{"--mode", "80x50"}, "80x50"},
        {{"--mode=auto", "pic.ans"}, "auto"},
        {{"pic.ans", "--mode", "132x43"}, "132x43"},
        {{"--mode", "90x40"}, "90x40"}, // refused by the terminal backend, which knows the PC
        {{"--mode"}, ""},
        {{"--mode="}, ""},
        {{"--mode", ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const painter_command got = read(c.args);
        EXPECT_EQ(got.what, c.mode.empty() ? action::usage_error : action::paint);
        EXPECT_EQ(got.mode, c.mode);
    }
    EXPECT_EQ(read({"--mode"}).error, "--mode needs a text mode, COLUMNSxROWS or auto");
    // After -- even an option's name is a file, and it gets the extension like any other.
    EXPECT_EQ(read({"--", "--mode"}).file, "--mode.scn");
}

using named_start = named_page_test;

// The keys are Z, F3, Enter, Esc, n: r[2] is the save question and r[4] the one at Esc. The
// lower-case name must find LOGO.SCN and save back to it.
TEST_F(named_start, an_existing_file_is_the_page_and_its_name) {
    const page_bytes logo = pattern_page(5);
    dir.write("LOGO.SCN", logo);
    const auto r = edit_file("logo.scn", editor_script{}
                                             .text("Z")
                                             .keys({keys::f3, keys::enter})
                                             .keys({keys::esc, pc::key_for_char('n')}));
    EXPECT_EQ(text_of(r[0].page, 2), text_of(logo, 2));
    EXPECT_TRUE(shows(r[2], " Save File "));
    // The title " Save File As" also contains " Save File ", so only this check tells the two
    // questions apart.
    EXPECT_FALSE(shows(r[2], " Save File As"));
    const auto saved = dir.read("LOGO.SCN");
    // 80 x 25 cells of two bytes, the character first, so byte 0 is the top left character.
    ASSERT_EQ(saved.size(), 4000u);
    EXPECT_EQ(saved[0], 'Z');
    EXPECT_TRUE(shows(r[4], " Save File ")); // a named page: Esc asks
}

TEST_F(named_start, a_file_that_does_not_exist_is_a_new_page_of_that_name) {
    // Enter takes the highlighted YES; with a name already given no entry follows, and the run
    // ends there.
    const auto r = edit_file("new.scn", editor_script{}.text("Q").keys({keys::esc, keys::enter}));
    EXPECT_TRUE(shows(r[2], " Save File "));
    EXPECT_FALSE(shows(r[2], " Save File As"));
    const auto saved = dir.read("new.scn");
    ASSERT_EQ(saved.size(), 4000u);
    EXPECT_EQ(saved[0], 'Q');
}

TEST_F(named_start, a_name_that_cannot_be_loaded_is_said_so_and_not_taken) {
    // A folder with a page's name exists but cannot be read as a page; the other name lies on a
    // drive that the fixture does not map.
    std::filesystem::create_directories(dir.root() / "ART.SCN");
    for (const char* name : {"ART.SCN", "Q:\\X.SCN"}) {
        SCOPED_TRACE(name);
        // The fixture has set up only one machine for the test, so each name gets a fresh one on
        // the same folder.
        SetUp();
        const auto r = edit_file(
            name,
            editor_script{}.keys({keys::enter}).text("Q").keys({keys::esc, pc::key_for_char('n')}));
        EXPECT_TRUE(shows(r[0], "The file could not be loaded:"));
        EXPECT_TRUE(shows(r[3], " Save File As")); // the page has no name
    }
    // Neither run may leave a file behind.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ART.SCN"});
}

} // namespace
} // namespace b800::test
