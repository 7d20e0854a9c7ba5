#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "b800/dialog/file_picker.h"

namespace b800::test {
namespace {

int compare(const char* p, const char* q) {
    return sort_dir(&p, &q);
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(sort_dir, keeps_the_rules_where_they_agree) {
    struct pair_case {
        const char* p;
        const char* q;
        int order;
    };
    const std::vector<pair_case> cases = {
        {"<a>", "<c>", -1},      {"<f>", "\\art", -1},      // drives before directories
        {"\\..", "\\art", -1},                              // the parent before named directories
        {"\\.", "\\..", -1},     {"\\art", "logo.scn", -1}, // directories before files
        {"\\zz", "1.scn", -1},                              // rule 1: directory before a digit name
        {"2.scn", "\\aa", 1},                               // rule 2
        {"\\1dir", "\\art", -1},                         // digit directories among the directories
        {"\\..", "\\1dir", -1},  {"1.scn", "a.scn", -1}, // byte order among files
        {"$x.scn", "<a>", -1}, // punctuation below "<" goes before the drives
        {"@x.scn", "<a>", 1},  // the at sign sorts between drives and directories
        {"@x.scn", "\\a", -1},   {"abc", "abc", 0},
        {"\xe9t\xe9", "z", 1}, // bytes from 80h up after the letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.p) + " vs " + c.q);
        EXPECT_EQ(sign(compare(c.p, c.q)), c.order);
        EXPECT_EQ(sign(compare(c.q, c.p)), -c.order);
    }
}

TEST(sort_dir, digit_names_go_after_the_directories_and_drives) {
    std::vector<const char*> entries = {"1.scn", "<a>", "\\zz", "<c>", "a.scn",
                                        "\\..",  "_x",  "9",    "@x",  "\\1dir"};
    std::sort(entries.begin(), entries.end(),
              [](const char* a, const char* b) { return compare(a, b) < 0; });
    const std::vector<std::string> expected = {"<a>",  "<c>",   "@x", "\\..", "\\1dir",
                                               "\\zz", "1.scn", "9",  "_x",   "a.scn"};
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.end()), expected);
}

// A sort routine may misbehave on an inconsistent comparison: check every triple.
TEST(sort_dir, is_a_strict_weak_order) {
    const std::vector<const char*> sample = {
        "<a>", "<z>", "\\.", "\\..", "\\1x", "\\a", "0", "1.scn", "9z",   "$a", "-b", ";c",
        "=d",  "@e",  "[f",  "]g",   "_h",   "a",   "z", "~",     "\x80", "",   "<a", "\\"};
    for (const char* a : sample) {
        EXPECT_EQ(compare(a, a), 0) << a;
        for (const char* b : sample) {
            EXPECT_EQ(sign(compare(a, b)), -sign(compare(b, a))) << a << " " << b;
            for (const char* c : sample) {
                if (compare(a, b) < 0 && compare(b, c) < 0) {
                    EXPECT_LT(compare(a, c), 0) << a << " " << b << " " << c;
                }
            }
        }
    }
}

} // namespace
} // namespace b800::test
