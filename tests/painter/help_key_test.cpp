/*
 * Runs the painter on scripted keys and checks the screens it leaves, then walks the help file
 * itself without the editor. Each scripted run yields one record per wait for a key, so r[0] is
 * the screen before the first key and r[n] the one after n keys. The indexes in the tests depend
 * on that count, and a key added to a script shifts every later one.
 */
#include "painter/help_key.h"

#include <set>
#include <string>

#include "b800/dialog/help.h"
#include "b800/input/keys.h"
#include "editor_script.h"

namespace b800::test {
namespace {

const std::uint16_t key_n = pc::key_for_char('n');

std::string installed_help() {
    return std::string(B800_BINARY_DIR) + "/share/b800/paint/" + painter_help_file;
}

TEST_F(headless, f1_shows_the_facts_and_the_help_then_the_page_as_it_was) {
    const auto r = run_editor(editor_script{}
                                  .text("AB")
                                  .keys({keys::f5, keys::ins, keys::f1})
                                  .keys({keys::enter, keys::esc})
                                  .text("C")
                                  .keys({keys::esc, key_n}));
    // Two letters, F5, Ins and F1 make five keys, so r[5] is the help screen and r[4] the page
    // just before it.
    const wait_record& help = r[5];
    EXPECT_TRUE(shows(help, "File: new page, modified"));
    EXPECT_TRUE(shows(help, "Column 3, row 1   Colours 8/0 Ab  Insert"));
    EXPECT_TRUE(shows(help, "Graphics character \xA9"));
    EXPECT_TRUE(shows(help, "Moving        the cursor over the page"));
    // find counts from 0 and attr_of takes columns from 1, hence the added 1.
    const std::size_t sample = text_of(help.page, 24).find("Ab") + 1;
    EXPECT_EQ(attr_of(help.page, static_cast<int>(sample), 24), 0x08);
    // Enter follows the first link.
    EXPECT_TRUE(shows(r[6], "Home goes to column 1, End to the page's last column."));
    // Esc leaves the help: the page, the cursor and the colours are back.
    EXPECT_EQ(r[7].page, r[4].page);
    EXPECT_EQ(r[7].cursor.col, 3);
    EXPECT_EQ(r[7].cursor.row, 1);
    EXPECT_EQ(r[7].cursor.start, r[4].cursor.start);
    EXPECT_EQ(r[7].cursor.end, r[4].cursor.end);
    EXPECT_EQ(char_of(r[8].page, 3, 1), 'C');
    EXPECT_EQ(attr_of(r[8].page, 3, 1), 0x08);
}

TEST_F(headless, in_the_painters_help_down_and_up_step_through_the_links_as_right_and_left_do) {
    // The page that Enter opens after the given arrows, from the contents.
    const auto page_after = [](std::initializer_list<std::uint16_t> arrows) {
        fresh_machine();
        const auto r = run_editor(editor_script{}
                                      .keys({keys::f1})
                                      .keys(arrows)
                                      .keys({keys::enter, keys::esc, keys::esc}));
        // F1 is the first key, then the arrows, then Enter: with two arrows the opened page is
        // r[4].
        return r[1 + arrows.size() + 1].page;
    };
    const page_bytes first = page_after({});
    const page_bytes second = page_after({keys::right});
    EXPECT_NE(second, first);
    EXPECT_EQ(page_after({keys::down}), second);
    EXPECT_EQ(page_after({keys::down, keys::down, keys::up}), second);
    // This holds only if the links wrap: were Up to stop at the first link, Down would then reach
    // the second, whose page differs.
    EXPECT_EQ(page_after({keys::up, keys::down}), first);
    EXPECT_EQ(page_after({keys::left}), page_after({keys::up}));
}

TEST(help_key, a_missing_help_file_is_said_so) {
    scratch_dir dir;
    // Only the scratch folder is a drive: the data folders cannot be reached.
    fresh_machine({pc::adapter_kind::vga, 3, false, {{'C', dir.root().string()}}});
    const auto r = run_editor(editor_script{}.keys({keys::f1, keys::enter, keys::esc}));
    EXPECT_TRUE(shows(r[1], "The help file b800paint.hlp is neither in the"));
    // Enter dismisses the message and r[2] must equal the untouched page.
    EXPECT_EQ(r[2].page, r[0].page);
}

TEST(help_file, every_link_leads_to_a_page_and_every_page_is_reachable) {
    fresh_machine();
    const std::string file = installed_help();
    helppage ht{};
    std::set<std::string> seen;
    std::vector<std::string> to_visit = {"Contents"};
    while (!to_visit.empty()) {
        const std::string label = to_visit.back();
        to_visit.pop_back();
        // Pages may link to each other in circles, so a label already seen is skipped and the walk
        // ends.
        if (!seen.insert(label).second) {
            continue;
        }
        ASSERT_EQ(hptf_open(file.c_str(), label.c_str(), &ht), 1) << label;
        EXPECT_GT(ht.nline, 0) << label;
        for (int i = 0; i < ht.nline; ++i) {
            EXPECT_LE(std::string(ht.page_buffer[i]).size(), 56u) << label << " line " << i;
        }
        // The labels are copied into to_visit before hptf_close, as ht is reused for the next
        // page.
        for (int i = 0; i < ht.nlabel; ++i) {
            to_visit.push_back(ht.label[i]);
        }
        hptf_close(&ht);
    }
    // The walk starts at Contents alone, so a topic found in seen can be reached by links.
    for (const char* topic : {"Moving", "Typing", "Boxes", "Colours", "Files", "Pictures",
                              "Menu bar", "Undo", "Status line", "Command line"}) {
        EXPECT_TRUE(seen.count(topic) == 1) << topic;
    }
    // The contents fit the browser's 15 rows, so that every topic shows without scrolling.
    ASSERT_EQ(hptf_open(file.c_str(), "Contents", &ht), 1);
    EXPECT_LE(ht.nline, 15);
    hptf_close(&ht);
}

} // namespace
} // namespace b800::test
