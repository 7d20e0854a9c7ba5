// Browsing help pages in the help window: selection, following links, going back, scrolling,
// and leaving with the screen restored.
#include <cstring>
#include <string>
#include <vector>

#include "b800/dialog/help.h"
#include "b800/input/keys.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/window.h"
#include "help_fixture.h"

namespace b800::test {
namespace {

// Attributes hold the background in the high four bits and the foreground in the low four: black
// on light grey for text, blue on light grey for links, and white on black for the selected link.
constexpr std::uint8_t text_attr = 0x70;
constexpr std::uint8_t link_attr = 0x71;
constexpr std::uint8_t selected_attr = 0x0F;

// Interior cell of the help window, 1-based within it.
int col(int x) {
    return help_left + x - 1;
}
int row(int y) {
    return help_top + y - 1;
}

// Takes interior coordinates and converts them itself, so callers pass 1-based columns and rows of
// the window. One differing cell fails the whole run, which lets a test pin down where a highlight
// starts and ends.
bool attr_run(const screen_shot& shot, int x, int y, int length, std::uint8_t attr) {
    for (int i = 0; i < length; ++i) {
        if (shot.attr(col(x + i), row(y)) != attr) {
            return false;
        }
    }
    return true;
}

// The screen's text() takes the row first, while attr() and ch() take the column first. A shorter
// `length` leaves the last column out, where a scroll arrow may stand.
std::string line_at(const screen_shot& shot, int y, int length = help_width) {
    return shot.text(row(y), help_left, length);
}

// A history label as the browser keeps it: a copy from the heap.
char* heap_string(const char* text) {
    // The label must come from the emulated heap, since the browser gives back labels it takes off
    // the history and leaked_blocks() counts what remains there. The extra byte is for the
    // terminating zero.
    auto* copy = static_cast<char*>(pc::heap_alloc(std::strlen(text) + 1));
    std::strcpy(copy, text);
    return copy;
}

// Fills the text up to the full interior width, so comparing it with line_at() also proves that
// the rest of the row is blank. Text longer than the window would be cut.
std::string padded(std::string s) {
    s.resize(help_width, ' ');
    return s;
}

// Each scripted key yields one shot, taken while the browser waits for it: shots()[0] is the
// screen before the first key, and shots()[i] shows the effect of the first i keys.
class help_browser : public help_test {
  protected:
    // Runs the browser over `content` from `first` with scripted keys; the screen before it
    // opened is kept in `before_`.
    void browse(std::string_view content, const char* first, std::vector<std::uint16_t> keys) {
        const auto path = write_file(content);
        // The marker has to be printed before the capture, so that the comparison after the
        // browser closes covers text as well as an empty screen.
        print(1, 1, "underneath");
        before_ = capture();
        script(std::move(keys));
        EXPECT_EQ(helpbrowser(first, path.c_str()), 0);
        EXPECT_EQ(capture(), before_) << "the screen beneath the window is restored";
        EXPECT_EQ(scr.ptr, 0);
        EXPECT_EQ(leaked_blocks(), 0);
    }
    screen_shot before_;
};

TEST_F(help_browser, shows_the_first_page_in_a_framed_window_with_the_first_link_selected) {
    browse(example_help, "Main", {keys::esc});
    ASSERT_EQ(shots().size(), 1u);
    const auto& shot = shots()[0];
    EXPECT_EQ(line_at(shot, 1), padded("This help explains Files and Keys."));
    EXPECT_EQ(line_at(shot, 2), padded("Use the arrow keys to choose a topic."));
    EXPECT_EQ(line_at(shot, 3), padded(""));
    // "This help explains " is 19 characters, so Files takes columns 20 to 24, " and " columns 25
    // to 29, and Keys columns 30 to 33.
    EXPECT_TRUE(attr_run(shot, 1, 1, 19, text_attr));
    EXPECT_TRUE(attr_run(shot, 20, 1, 5, selected_attr)); // Files
    EXPECT_TRUE(attr_run(shot, 25, 1, 5, text_attr));
    EXPECT_TRUE(attr_run(shot, 30, 1, 4, link_attr));         // Keys
    EXPECT_TRUE(attr_run(shot, 1, 2, help_width, text_attr)); // "keys" is not "Keys"
    EXPECT_TRUE(attr_run(shot, 1, help_height, help_width, text_attr));
    // Frame and title around the interior, in red on light grey.
    EXPECT_EQ(shot.ch(help_left - 1, help_top - 1), 0xDA);
    EXPECT_EQ(shot.ch(help_left + help_width, help_top + help_height), 0xD9);
    EXPECT_EQ(shot.attr(help_left - 1, help_top + 3), 0x74);
    EXPECT_NE(shot.text(help_top - 1, help_left, help_width).find("Help"), std::string::npos);
}

TEST_F(help_browser, left_and_right_move_the_selection_round_the_links) {
    browse(example_help, "Main", {keys::right, keys::right, keys::left, keys::left, keys::esc});
    ASSERT_EQ(shots().size(), 5u);
    // With two links each pair of moves wraps: the second Right goes from Keys round to Files, and
    // the first Left goes from Files round to Keys.
    const bool files_selected[] = {true, false, true, false, true};
    for (std::size_t i = 0; i < shots().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(attr_run(shots()[i], 20, 1, 5, files_selected[i] ? selected_attr : link_attr));
        EXPECT_TRUE(attr_run(shots()[i], 30, 1, 4, files_selected[i] ? link_attr : selected_attr));
    }
}

TEST_F(help_browser, enter_follows_links_and_alt_f1_goes_back_along_the_history) {
    // The history is a path, not a set: Main is on it twice after the second Enter, and each
    // Alt-F1 takes off just one label. The fourth Alt-F1 finds only the first Main left and
    // changes nothing.
    browse(example_help, "Main",
           {keys::enter, keys::enter, keys::right, keys::enter, keys::enter, keys::alt_f1,
            keys::alt_f1, keys::alt_f1, keys::alt_f1, keys::esc});
    ASSERT_EQ(shots().size(), 10u);
    const std::string main = "This help explains Files and Keys.";
    const std::string files = "Files are listed by name. Back to Main.";
    const std::string keys_page = "Enter follows a link, Esc leaves.";
    // Main → Files → Main → Keys, then back along the history to the first Main.
    const std::string seen[] = {main,      files, main,  main, keys_page,
                                keys_page, main,  files, main, main};
    for (std::size_t i = 0; i < shots().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line_at(shots()[i], 1), padded(seen[i]));
    }
    EXPECT_TRUE(attr_run(shots()[1], 35, 1, 4, selected_attr)); // Main on page Files
    EXPECT_TRUE(attr_run(shots()[3], 30, 1, 4, selected_attr)); // Keys chosen with Right
    EXPECT_EQ(shots()[5], shots()[4]) << "Enter on a page without links does nothing";
    // A page reopened by going back starts again with its first link selected.
    EXPECT_TRUE(attr_run(shots()[6], 20, 1, 5, selected_attr));
    EXPECT_TRUE(attr_run(shots()[6], 30, 1, 4, link_attr));
    EXPECT_EQ(shots()[9], shots()[8]) << "Alt-F1 on the first page does nothing";
}

TEST_F(help_browser, a_long_page_scrolls_until_its_last_line_is_on_the_bottom_row) {
    for (int lines : {20, 16, 15, 3}) {
        SCOPED_TRACE(lines);
        // Each length gets its own set-up and tear-down. GoogleTest still makes its own calls
        // around the loop, so the fixture must bear SetUp and TearDown being run more than once.
        SetUp();
        std::string page = "#Long\\\n";
        // A page starts with "#", its label and a backslash, then its link labels separated by
        // backslashes; this one has none. Each text line follows a semicolon that is not shown.
        for (int i = 1; i <= lines; ++i) {
            page += ";line " + std::to_string(i) + "\n";
        }
        // Seven Downs are more than any of these lengths needs, so the surplus ones show that
        // scrolling stops at the end.
        std::vector<std::uint16_t> keys(7, keys::down);
        keys.insert(keys.end(), {keys::up, keys::up, keys::esc});
        browse(page, "Long", keys);
        ASSERT_EQ(shots().size(), keys.size());
        const int last_top = std::max(0, lines - help_height);
        for (std::size_t i = 0; i < shots().size(); ++i) {
            SCOPED_TRACE(i);
            // Shot i has seen i keys: up to seven Downs, then the Ups. The Downs are limited to
            // last_top before the Ups are taken off, because surplus Downs must not be saved up.
            // With last_top 1, shot 7 has top 1, shot 8 has top 0, and shot 9 stays at 0.
            const int downs = static_cast<int>(std::min<std::size_t>(i, 7));
            const int ups = static_cast<int>(i > 7 ? i - 7 : 0);
            const int top = std::max(0, std::min(downs, last_top) - ups);
            // An arrow in the last column tells of lines above or below the window.
            std::string first = padded("line " + std::to_string(top + 1));
            if (top > 0) {
                first.back() = '\x18';
            }
            EXPECT_EQ(line_at(shots()[i], 1), first);
            const int bottom = std::min(lines, top + help_height);
            std::string last = padded("line " + std::to_string(bottom));
            if (bottom < lines) {
                last.back() = '\x19';
            }
            // If only one line were visible, it would be the first line, already compared above.
            if (bottom - top > 1) {
                EXPECT_EQ(line_at(shots()[i], bottom - top), last);
            }
        }
        TearDown();
    }
}

// A page of 20 lines: "see Alpha" on line 2, "see Beta" on line 18, "line n" on the others.
std::string two_link_page(const char* header) {
    // The header decides which words are links, so the same text serves for a page with links and
    // for one without. "see " puts either link in column 5.
    std::string page = header;
    for (int i = 1; i <= 20; ++i) {
        page += i == 2    ? ";see Alpha\n"
                : i == 18 ? ";see Beta\n"
                          : ";line " + std::to_string(i) + "\n";
    }
    return page;
}

TEST_F(help_browser, with_the_arrow_option_up_and_down_step_through_the_links_in_sight) {
    // The option is a global, so it has to be put back when the test ends: a later test depends on
    // it being off.
    const scoped_restore option(help_arrows_step_links, true);
    browse(two_link_page("#Long\\Alpha\\Beta\n"), "Long",
           {keys::down, keys::up, keys::up, keys::pgdn, keys::pgup, keys::right, keys::esc});
    ASSERT_EQ(shots().size(), 7u);
    struct seen {
        int top;    // lines scrolled away above the window
        bool alpha; // Alpha selected, else Beta
    };
    const seen expected[] = {{0, true},  {3, false}, {1, true}, {3, false},
                             {5, false}, {0, false}, {0, true}};
    for (std::size_t i = 0; i < shots().size(); ++i) {
        SCOPED_TRACE(i);
        const auto& shot = shots()[i];
        const int top = expected[i].top;
        const std::string first = top + 1 == 2 ? "see Alpha" : "line " + std::to_string(top + 1);
        EXPECT_EQ(line_at(shot, 1, static_cast<int>(first.size())), first);
        // PgUp and PgDn may scroll the selected link out of sight; the arrows bring it back.
        const int link_row = expected[i].alpha ? 2 - top : 18 - top;
        if (link_row >= 1 && link_row <= help_height) {
            EXPECT_TRUE(attr_run(shot, 5, link_row, expected[i].alpha ? 5 : 4, selected_attr));
        }
    }
}

TEST_F(help_browser, with_the_arrow_option_a_page_without_links_still_scrolls_with_them) {
    const scoped_restore option(help_arrows_step_links, true);
    browse(two_link_page("#Plain\\\n"), "Plain", {keys::down, keys::down, keys::up, keys::esc});
    ASSERT_EQ(shots().size(), 4u);
    const char* firsts[] = {"line 1", "see Alpha", "line 3", "see Alpha"};
    for (std::size_t i = 0; i < shots().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line_at(shots()[i], 1, static_cast<int>(std::strlen(firsts[i]))), firsts[i]);
    }
}

TEST_F(help_browser, without_the_option_up_and_down_scroll_and_page_keys_do_nothing) {
    browse(two_link_page("#Long\\Alpha\\Beta\n"), "Long",
           {keys::down, keys::pgdn, keys::up, keys::pgup, keys::esc});
    ASSERT_EQ(shots().size(), 5u);
    const char* firsts[] = {"line 1", "see Alpha", "see Alpha", "line 1", "line 1"};
    for (std::size_t i = 0; i < shots().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line_at(shots()[i], 1, static_cast<int>(std::strlen(firsts[i]))), firsts[i]);
        // Alpha stays selected and moves with its line: row 1 in shots 1 and 2, where one line is
        // scrolled away, and row 2 in the others.
        EXPECT_TRUE(attr_run(shots()[i], 5, 2 - (i == 1 || i == 2 ? 1 : 0), 5, selected_attr));
    }
}

// The selection follows the order of the header, not of the text: one Right from Twice reaches
// Hidden, although Q is the next link to be seen. Twice has no page of its own, which matters only
// if it is followed.
constexpr std::string_view link_pages = "#P\\Twice\\Hidden\\Q\n"
                                        ";Twice and Twice again, Q.\n"
                                        "#Q\\\n"
                                        ";Page Q.\n"
                                        "#Hidden\\\n"
                                        ";The hidden page.\n";

TEST_F(help_browser, links_are_highlighted_at_their_first_occurrence_and_hidden_ones_followed) {
    browse(link_pages, "P", {keys::right, keys::enter, keys::esc});
    ASSERT_EQ(shots().size(), 3u);
    EXPECT_TRUE(attr_run(shots()[0], 1, 1, 5, selected_attr));
    EXPECT_TRUE(attr_run(shots()[0], 6, 1, 18, text_attr)); // the second Twice is plain
    EXPECT_TRUE(attr_run(shots()[0], 24, 1, 1, link_attr)); // Q
    // Hidden does not occur in the text: selected, nothing shows as selected.
    for (int y = 1; y <= help_height; ++y) {
        for (int x = 1; x <= help_width; ++x) {
            EXPECT_NE(shots()[1].attr(col(x), row(y)), selected_attr) << x << "," << y;
        }
    }
    EXPECT_EQ(line_at(shots()[2], 1), padded("The hidden page."));
}

TEST_F(help_browser, a_label_without_a_page_ends_the_browser) {
    const struct {
        std::string file;
        const char* first;
        std::vector<std::uint16_t> keys;
        // How often the browser waits for a key. It is 0 when the first label has no page, as
        // nothing is then shown to act on.
        std::size_t waits;
    } cases[] = {
        // Labels differ by letter case: the link Keys finds no page labelled keys.
        {"#Main\\Keys\n;See Keys.\n#keys\\\n;lower case\n", "Main", {keys::enter}, 1},
        {std::string(example_help), "Nowhere", {}, 0},
        {"", "Main", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SetUp();
        browse(c.file, c.first, c.keys);
        EXPECT_EQ(shots().size(), c.waits);
        EXPECT_EQ(keys_used(), c.keys.size());
        TearDown();
    }
}

TEST_F(help_browser, a_missing_file_ends_the_browser) {
    before_ = capture();
    // With no keys scripted, the test also depends on the browser never asking for one.
    script({});
    EXPECT_EQ(helpbrowser("Main", (dir_ / "absent.txt").c_str()), 0);
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(capture(), before_);
    EXPECT_EQ(leaked_blocks(), 0);
}

TEST_F(help_browser, the_history_holds_100_labels) {
    std::string chain;
    // Pages P0 to P100 each link to the next. Page P100 exists, so when Enter on P99 does nothing,
    // the full history is the reason and not a missing page. The links do not occur in the text,
    // but can be followed all the same.
    for (int i = 0; i <= 100; ++i) {
        chain += "#P" + std::to_string(i) + "\\P" + std::to_string(i + 1) + "\n;page " +
                 std::to_string(i) + "\n";
    }
    // P0 is the first label, so 99 Enters bring the history to 100 with P99 showing in shot 99.
    // The next Enter is refused. Alt-F1 frees one place, which the Enter after it fills again with
    // P99, and the last Enter is refused once more.
    std::vector<std::uint16_t> keys(99, keys::enter);
    keys.insert(keys.end(), {keys::enter, keys::alt_f1, keys::enter, keys::enter, keys::esc});
    browse(chain, "P0", keys);
    ASSERT_EQ(shots().size(), keys.size());
    EXPECT_EQ(line_at(shots()[98], 1, 7), "page 98");
    EXPECT_EQ(line_at(shots()[99], 1, 7), "page 99");
    EXPECT_EQ(shots()[100], shots()[99]) << "Enter with 100 labels on the history";
    EXPECT_EQ(line_at(shots()[101], 1, 7), "page 98");
    EXPECT_EQ(line_at(shots()[102], 1, 7), "page 99");
    EXPECT_EQ(shots()[103], shots()[102]);
}

TEST_F(help_browser, lines_wider_than_the_window_are_cut_at_its_right_margin) {
    const std::string wide(help_width + 10, 'w');
    std::string page = "#W\\Edge\\Beyond\n;" + wide + "\n;second\n";
    // Edge starts two columns before the right margin, so only "Ed" is visible and highlighted.
    // Beyond starts past the margin and must leave no link colour on its row.
    page.append(";").append(help_width - 2, '-').append("Edge\n");
    page.append(";").append(help_width + 2, '-').append("Beyond\n");
    for (int i = 5; i <= 20; ++i) {
        page += ";" + wide + "\n";
    }
    browse(page, "W", {keys::esc});
    ASSERT_EQ(shots().size(), 1u);
    const auto& shot = shots()[0];
    EXPECT_EQ(line_at(shot, 1), wide.substr(0, help_width));
    EXPECT_EQ(line_at(shot, 2), padded("second"));
    EXPECT_EQ(line_at(shot, 3), std::string(help_width - 2, '-') + "Ed");
    EXPECT_TRUE(attr_run(shot, help_width - 1, 3, 2, selected_attr));
    EXPECT_EQ(line_at(shot, 4), std::string(help_width, '-'));
    EXPECT_TRUE(attr_run(shot, 1, 4, help_width, text_attr));
    EXPECT_EQ(line_at(shot, help_height), wide.substr(0, help_width - 1) + '\x19'); // more below
    // The border cells right of the interior must still be line-drawing characters: an uncut line
    // would have overwritten them.
    for (int y = help_top - 1; y <= help_top + help_height; ++y) {
        EXPECT_EQ(shot.ch(help_left + help_width, y), y == help_top - 1             ? 0xBF
                                                      : y == help_top + help_height ? 0xD9
                                                                                    : 0xB3);
    }
    EXPECT_EQ(shot.ch(help_left, help_top + help_height), 0xC4);
}

TEST_F(help_browser, without_a_free_window_it_leaves_the_screen_alone) {
    std::vector<int> handles;
    // Fifteen windows use up all there are, so the browser cannot open its own and returns without
    // waiting for a key.
    for (int i = 0; i < 15; ++i) {
        handles.push_back(win_make(1 + i, 1 + i, 10, 3, "", nullptr, 0x07, 0x17));
    }
    const auto full = capture();
    script({});
    EXPECT_EQ(helpbrowser("Main", write_file(example_help).c_str()), 0);
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(capture(), full);
    EXPECT_EQ(scr.ptr, 15);
    // Windows are closed in the reverse of the order they were opened, the topmost first.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        win_delete(*it);
    }
    EXPECT_EQ(leaked_blocks(), 0);
}

TEST_F(help_browser, runs_and_cleans_up_when_the_heap_runs_dry) {
    for (int failures = 1; failures <= 12; ++failures) {
        SCOPED_TRACE(failures);
        SetUp();
        // Which pages appear depends on the allocations that fail, so some keys may go unused and
        // the shots are not checked. What must hold each time is the return value, the closed
        // window and the empty heap.
        script({keys::right, keys::enter, keys::alt_f1, keys::esc});
        pc::heap_fail_next(failures);
        EXPECT_EQ(helpbrowser("Main", write_file(example_help).c_str()), 0);
        // Ends the simulated shortage, so that failures not yet used up cannot reach the tear-down
        // or the next round.
        pc::heap_fail_next(0);
        EXPECT_EQ(scr.ptr, 0);
        EXPECT_EQ(leaked_blocks(), 0);
        TearDown();
    }
}

TEST_F(help_browser, show_sets_the_presets_hides_the_cursor_and_keeps_the_history) {
    cursor(0);
    // Records what a hidden cursor looks like, then shows the cursor again, so that the later
    // comparison can only hold if hptf_show() hides it.
    const auto hidden = hardware_cursor();
    cursor(1);
    helppage ht{};
    ASSERT_EQ(hptf_open(write_file(example_help).c_str(), "Main", &ht), 1);
    // The caller puts the first label on the history itself; hptf_show() adds the labels of
    // followed links. With a single label there, the first Alt-F1 has nowhere to go and the call
    // goes on reading keys.
    ht.stack[ht.nstack++] = heap_string("Main");
    script({keys::alt_f1, keys::right, keys::enter});
    char* next = hptf_show(&ht);
    EXPECT_EQ(scr.normal, 0x70);
    EXPECT_EQ(scr.inverse, 0x71);
    EXPECT_EQ(hardware_cursor().start, hidden.start);
    EXPECT_EQ(hardware_cursor().end, hidden.end);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next, "Keys");
    ASSERT_EQ(ht.nstack, 2);
    // The returned label is the history's own entry, not a copy, so it must not be freed
    // separately and is good only while it stays on the history.
    EXPECT_EQ(ht.stack[1], next);

    // Going back frees the label taken off, here Keys, and returns the one now on top. The earlier
    // value of `next` is invalid from then on.
    script({keys::alt_f1});
    next = hptf_show(&ht);
    EXPECT_EQ(ht.nstack, 1);
    EXPECT_EQ(next, ht.stack[0]);
    EXPECT_STREQ(next, "Main");

    // F1 does nothing. Esc gives a null pointer and leaves the history as it is.
    script({keys::f1, keys::esc});
    EXPECT_EQ(hptf_show(&ht), nullptr);
    EXPECT_EQ(ht.nstack, 1);
    // Closing the page does not free the history, so the remaining label is given back by hand
    // before the leak check.
    hptf_close(&ht);
    pc::heap_free(ht.stack[0]);
    EXPECT_EQ(leaked_blocks(), 0);
}

} // namespace
} // namespace b800::test
