// Loading help pages: links, lines, label matching, and files that break the format.
#include <cstring>
#include <string>
#include <vector>

#include "b800/dialog/help.h"
#include "help_fixture.h"

namespace b800::test {
namespace {

// Writes small help files, loads pages from them with hptf_open and compares the links and lines
// that come back. The load helper copies a page out of the fixture's ht_ into a loaded value,
// which stays valid when the next load replaces the page. Since ht_ is shared by the loads of a
// test, each load after the first also exercises the release of the page before it. TearDown
// closes the last page and then checks that no heap block is left.
struct loaded {
    int found;
    std::vector<std::string> links;
    std::vector<std::string> lines;
};

class help_file : public help_test {
  protected:
    // Copies exactly nlabel links and nline lines, so a count left over from an earlier page would
    // show up as extra entries. The label may be null, or may point into the page that is being
    // replaced.
    loaded load(const std::string& path, const char* label) {
        loaded page;
        page.found = hptf_open(path.c_str(), label, &ht_);
        for (int i = 0; i < ht_.nlabel; ++i) {
            page.links.emplace_back(ht_.label[i]);
        }
        for (int i = 0; i < ht_.nline; ++i) {
            page.lines.emplace_back(ht_.page_buffer[i]);
        }
        return page;
    }
    // The page must be closed before the blocks are counted. Closing twice has to work, as one
    // test has already closed the page itself.
    void TearDown() override {
        hptf_close(&ht_);
        EXPECT_EQ(leaked_blocks(), 0);
        help_test::TearDown();
    }
    // Starts zeroed, because hptf_open releases what the page held before and must find nothing on
    // the first call.
    helppage ht_{};
};

using strings = std::vector<std::string>;

TEST_F(help_file, loads_the_links_and_lines_of_each_example_page) {
    const auto path = write_file(example_help);
    const struct {
        const char* label;
        strings links;
        strings lines;
    } cases[] = {
        {"Main",
         {"Files", "Keys"},
         {"This help explains Files and Keys.", "Use the arrow keys to choose a topic."}},
        {"Files", {"Main"}, {"Files are listed by name. Back to Main."}},
        {"Keys", {""}, {"Enter follows a link, Esc leaves."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto page = load(path, c.label);
        EXPECT_EQ(page.found, 1);
        EXPECT_EQ(page.links, c.links);
        EXPECT_EQ(page.lines, c.lines);
    }
    // Closing also resets the counts and the first label slot, so the same page can be closed or
    // loaded again.
    EXPECT_EQ(hptf_close(&ht_), 1);
    EXPECT_EQ(ht_.nlabel, 0);
    EXPECT_EQ(ht_.nline, 0);
    EXPECT_EQ(ht_.label[0], nullptr);
    EXPECT_EQ(leaked_blocks(), 0);
}

TEST_F(help_file, labels_match_exactly_after_trailing_blanks_are_cut) {
    const struct {
        const char* file;
        const char* label;
        int found;
    } cases[] = {
        {"#Main   \\X\n;t\n", "Main", 1},   {"# Main\\X\n;t\n", "Main", 0},
        {"# Main\\X\n;t\n", " Main", 1},    {"#Keys\\\n;t\n", "keys", 0},
        {"#Main\\X\n;t\n", "Main ", 0},     {"#Main\\X\n;t\n", "Mai", 0},
        {"comment\n;t\n#\\X\n;t\n", "", 1}, {"x#Main\\X\n;t\n", "Main", 0},
    };
    // Blanks are cut only at the end of the label in the file: leading ones count, and "Main " as
    // the label asked for does not find Main. A header needs its # in the first column, and an
    // empty label is matched like any other.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / '" + c.label + "'");
        const auto page = load(write_file(c.file), c.label);
        EXPECT_EQ(page.found, c.found);
        // Each of these headers has one link, so a page that was not found must leave none.
        EXPECT_EQ(page.links.size(), c.found == 1 ? 1u : 0u);
    }
}

TEST_F(help_file, a_missing_file_or_page_loads_nothing) {
    const auto path = write_file(example_help);
    EXPECT_EQ(load(path, "Main").found, 1);
    // Whatever was loaded before is released, not left counted or leaked.
    const auto missing = load(path, "Nowhere");
    EXPECT_EQ(missing.found, 0);
    EXPECT_TRUE(missing.links.empty());
    EXPECT_TRUE(missing.lines.empty());
    EXPECT_EQ(load((dir_ / "absent.txt").string(), "Main").found, 0);
    // A null label finds no page, not even one with an empty label.
    EXPECT_EQ(load(path, nullptr).found, 0);
    EXPECT_EQ(ht_.nlabel, 0);
    EXPECT_EQ(ht_.nline, 0);
    EXPECT_EQ(leaked_blocks(), 0);
}

TEST_F(help_file, the_last_page_of_a_label_wins_and_ends_at_the_first_other_line) {
    const auto path = write_file("#A\\x\n;one\n;two\nend of A\n;not A\n#B\\A\n;b\n"
                                 "#A\\y\n;three\n\n;not A either\n");
    // Reading goes on after a page has been found, so y and three replace x, one and two. The line
    // "end of A" closes the first page, and the empty line closes the last, which keeps the text
    // behind them out.
    const auto page = load(path, "A");
    EXPECT_EQ(page.links, strings{"y"});
    EXPECT_EQ(page.lines, strings{"three"});
    const auto b = load(path, "B");
    EXPECT_EQ(b.lines, strings{"b"});
}

// The line that ends a loaded page is passed over even when it is a header, so a page of the
// same label right behind it is not seen; one behind a line of its own is.
TEST_F(help_file, the_header_that_ends_a_loaded_page_is_passed_over) {
    const struct {
        const char* file;
        strings links;
        strings lines;
    } cases[] = {
        {"#A\\x\n;one\n#A\\y\n;two\n", {"x"}, {"one"}},
        {"#A\\x\n#A\\y\n;two\n", {"x"}, {}},
        {"#A\\x\n;one\n#A\\y\n;two\n\n#A\\z\n;three\n", {"z"}, {"three"}},
    };
    // In the third case the header with y ends the page of x, so ;two belongs to no page. The
    // empty line then stands between, and the header with z is seen and replaces x.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto page = load(write_file(c.file), "A");
        EXPECT_EQ(page.found, 1);
        EXPECT_EQ(page.links, c.links);
        EXPECT_EQ(page.lines, c.lines);
    }
}

// ht_.label[0] is Files at this point. Its text must be kept until the headers have been compared,
// although opening the new page releases the old one.
TEST_F(help_file, opening_a_page_onto_its_own_link_text_is_safe) {
    const auto path = write_file(example_help);
    ASSERT_EQ(load(path, "Main").found, 1);
    // The label handed in belongs to the page being replaced.
    const auto page = load(path, ht_.label[0]);
    EXPECT_EQ(page.found, 1);
    EXPECT_EQ(page.links, strings{"Main"});
}

std::string repeat(char c, std::size_t n) {
    return std::string(n, c);
}

TEST_F(help_file, headers_that_break_the_format_keep_what_fits) {
    std::string many_links = "#A";
    strings first_80;
    // The 85 links make a header of 172 characters, well within the length of a line, so it is the
    // limit of 80 links that cuts them.
    for (int i = 0; i < 85; ++i) {
        const std::string link(1, static_cast<char>('a' + i % 26));
        many_links += "\\" + link;
        if (i < 80) {
            first_80.push_back(link);
        }
    }
    const std::string long_label = repeat('n', 100);
    const struct {
        std::string file;
        std::string label;
        strings links;
    } cases[] = {
        {"#A\n;t\n", "A", {}},
        {"#A\\B\\\\C\n;t\n", "A", {"B", "", "C"}},
        {"#A\\B\\\n;t\n", "A", {"B", ""}},
        {many_links + "\n;t\n", "A", first_80},
        {"#A\\" + repeat('k', 120) + "\n;t\n", "A", {repeat('k', 79)}},
        // Labels keep 79 characters, so the full label and its first 79 both find the page.
        {"#" + long_label + "\\B\n;t\n", long_label, {"B"}},
        {"#" + long_label + "\\B\n;t\n", repeat('n', 79), {"B"}},
        {"#A\\" + repeat('k', 300) + "\n;t\n", "A", {repeat('k', 79)}},
        {"#A\\B\r\n;t\r\n", "A", {"B"}},
        {"#A\\B", "A", {"B"}}, // the last line has no line break
    };
    // A doubled or final backslash gives an empty link, while a header with no backslash gives no
    // links. The link of 300 characters also overruns the line, and still the page is found with
    // the first 79.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 40));
        const auto page = load(write_file(c.file), c.label.c_str());
        EXPECT_EQ(page.found, 1);
        EXPECT_EQ(page.links, c.links);
    }
}

TEST_F(help_file, text_lines_that_break_the_format_keep_what_fits) {
    std::string many_lines = "#A\\B\n";
    for (int i = 0; i < 90; ++i) {
        many_lines += ";line " + std::to_string(i) + "\n";
    }
    many_lines += "#B\\A\n;b\n";
    const auto page = load(write_file(many_lines), "A");
    ASSERT_EQ(page.lines.size(), 80u);
    EXPECT_EQ(page.lines.back(), "line 79");
    EXPECT_EQ(load(write_file(many_lines), "B").lines, strings{"b"});

    // An overlong line keeps its first 254 characters, ";" included; its rest is no line of
    // its own even where it looks like one.
    const std::string tail = repeat('x', 253) + ";fake #B\\A";
    const auto overlong = load(write_file("#A\\B\n;" + tail + "\n;next\n"), "A");
    EXPECT_EQ(overlong.lines, (strings{tail.substr(0, 253), "next"}));
    // Here 255 characters come before #B on the same line, so it lies in the part that is dropped
    // and must not count as a header.
    EXPECT_EQ(
        load(write_file(std::string(";").append(repeat('y', 254)).append("#B\\\n#C\\\n;c\n")), "B")
            .found,
        0);

    const struct {
        std::string file;
        strings lines;
    } cases[] = {
        {"#A\\\n;last", {"last"}},
        {"#A\\\n;" + repeat('z', 253) + "\n", {repeat('z', 253)}},
        {"#A\\\n;\n;\n", {"", ""}},
        {std::string("#A\\\n;ab\0cd\n;next\n", 17), {"ab", "next"}},
    };
    // The 253 z with their ";" just fit and lose nothing. In the last case the zero byte ends the
    // text at ab, but the next line is still read whole; the length 17 is given because a plain
    // literal would stop at that byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 40));
        EXPECT_EQ(load(write_file(c.file), "A").lines, c.lines);
    }
}

TEST_F(help_file, copies_the_heap_refuses_are_left_out) {
    const auto path = write_file("#A\\B\\C\n;1\n;2\n");
    const struct {
        int failures;
        strings links;
        strings lines;
    } cases[] = {
        {0, {"B", "C"}, {"1", "2"}},
        {1, {"C"}, {"1", "2"}},
        {3, {}, {"2"}},
        {4, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        pc::heap_fail_next(c.failures);
        const auto page = load(path, "A");
        pc::heap_fail_next(0);
        EXPECT_EQ(page.found, 1);
        EXPECT_EQ(page.links, c.links);
        EXPECT_EQ(page.lines, c.lines);
    }
}

} // namespace
} // namespace b800::test
