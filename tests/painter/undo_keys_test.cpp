#include <filesystem>

#include "b800/input/keys.h"
#include "editor_script.h"

namespace b800::test {
namespace {

constexpr std::uint16_t yes = keys::enter; // YES is highlighted first
const std::uint16_t key_n = pc::key_for_char('n');

using undo_keys = editor_on_scratch_drive;

// Every change of the page is undone by Ctrl-Z, cursor included, and done again by Ctrl-Y.
TEST_F(undo_keys, each_change_of_the_page_is_one_step) {
    struct change_case {
        const char* name;
        std::vector<std::uint16_t> setup; // on row 2 "abcdef", cursor at (4, 2)
        std::vector<std::uint16_t> change;
    };
    const std::vector<change_case> cases = {
        {"typing", {}, {pc::key_for_char('X')}},
        {"insert", {keys::ins}, {pc::key_for_char('X')}},
        {"backspace", {}, {keys::backspace}},
        {"backspace in insert mode", {keys::ins}, {keys::backspace}},
        {"box key", {}, {keys::alt_q}},
        {"graphics character", {}, {keys::f8}},
        {"clear", {}, {keys::f9}},
        {"colours then typing", {}, {keys::f5}}, // F5 alone is no step: see below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        editor_script s;
        s.keys({keys::down})
            .text("abcdef")
            .keys({keys::home, keys::right, keys::right, keys::right});
        s.codes.insert(s.codes.end(), c.setup.begin(), c.setup.end());
        const std::size_t before = s.codes.size();
        s.codes.insert(s.codes.end(), c.change.begin(), c.change.end());
        const std::size_t changed = s.codes.size();
        s.keys({keys::right, keys::ctrl_z});
        const std::size_t undone = s.codes.size();
        s.keys({keys::ctrl_y});
        const std::size_t redone = s.codes.size();
        s.keys({keys::esc, key_n});
        const auto r = run_editor(s);
        if (std::string(c.name) == "colours then typing") {
            // Ctrl-Z undid the typing of "f" before: F5 was no step.
            EXPECT_EQ(text_of(r[undone].page, 2, 1, 6), "abcde ");
            continue;
        }
        EXPECT_NE(r[changed].page, r[before].page);
        EXPECT_EQ(r[undone].page, r[before].page);
        EXPECT_EQ(r[undone].cursor.col, r[before].cursor.col);
        EXPECT_EQ(r[undone].cursor.row, r[before].cursor.row);
        EXPECT_EQ(r[redone].page, r[changed].page);
        EXPECT_EQ(r[redone].cursor.col, r[changed].cursor.col);
    }
}

TEST_F(undo_keys, undo_puts_back_the_colours_of_the_step) {
    const auto r = run_editor(editor_script{}
                                  .keys({keys::f5, keys::f6})
                                  .text("A")
                                  .keys({keys::f5, keys::f5, keys::ctrl_z})
                                  .text("B")
                                  .keys({keys::esc, key_n}));
    EXPECT_EQ(char_of(r[7].page, 1, 1), 'B');
    EXPECT_EQ(attr_of(r[7].page, 1, 1), 0x18); // the colours A was typed in
}

TEST_F(undo_keys, a_thousand_steps_undo_to_the_cleared_page) {
    editor_script s;
    for (int i = 0; i < 1000; ++i) {
        s.text(std::string(1, static_cast<char>('!' + i % 90)));
        if (i % 80 == 79) {
            s.keys({keys::down, keys::home});
        }
    }
    const std::size_t painted = s.codes.size();
    s.repeat(keys::ctrl_z, 1000);
    // Back at the cleared page, nothing was modified: Esc ends at once.
    s.keys({keys::esc});
    const auto r = run_editor(s);
    EXPECT_EQ(r.back().page, r[0].page);
    EXPECT_NE(r[painted].page, r[0].page);
    EXPECT_EQ(r.back().cursor.col, 1);
    EXPECT_EQ(r.back().cursor.row, 1);
}

TEST_F(undo_keys, undo_goes_back_across_a_load_and_its_file) {
    dir.write("LOGO.SCN", pattern_page(4));
    editor_script s;
    s.text("AB").keys({keys::f5, keys::f2, yes}).text("l").keys({keys::enter});
    const std::size_t loaded = s.codes.size();
    s.keys({keys::ctrl_z});
    const std::size_t undone = s.codes.size();
    s.keys({keys::f3, key_n}); // the page has no name again: F3 asks for one
    s.keys({keys::ctrl_y, keys::esc, key_n});
    const auto r = run_editor(s);
    EXPECT_EQ(text_of(r[loaded].page, 2), text_of(pattern_page(4), 2));
    EXPECT_EQ(text_of(r[undone].page, 1, 1, 3), "AB ");
    EXPECT_TRUE(shows(r[undone + 1], " Save File As"));
    EXPECT_TRUE(shows(r.back(), " Save File ")); // redone: the page is LOGO.SCN again
    EXPECT_FALSE(shows(r.back(), " Save File As"));
}

TEST_F(undo_keys, a_save_keeps_the_history_and_undoing_to_it_is_unmodified) {
    // On a new page the question at Esc shows whether the page is modified.
    const auto r = run_editor(editor_script{}
                                  .text("A")
                                  .keys({keys::ctrl_z, keys::ctrl_z, keys::ctrl_y, keys::ctrl_z})
                                  .keys({keys::esc}));
    EXPECT_EQ(char_of(r.back().page, 1, 1), ' ');
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});

    start();
    const auto saved = run_editor(editor_script{}
                                      .text("AB")
                                      .keys({keys::f4, yes})
                                      .text("P")
                                      .keys({keys::enter, keys::ctrl_z, keys::ctrl_z})
                                      .keys({keys::f3, yes, keys::esc, key_n}));
    // The save did not clear the history: both letters were undone, and F3 wrote that.
    EXPECT_EQ(text_of(saved[8].page, 1, 1, 2), "  ");
    const auto bytes = dir.read("P.scn");
    ASSERT_EQ(bytes.size(), 4000u);
    EXPECT_EQ(bytes[0], ' ');
}

} // namespace
} // namespace b800::test
