// DOS wildcards as the directory search applies them to host names.
#include <string>
#include <vector>

#include "dos_test_tree.h"

namespace b800::test {
namespace {

using names = std::vector<std::string>;

// The names cover no dot, one dot and two dots, lengths from one character up, and mixed case. The
// hidden .profile must stay out of searches with mask 0.
class dos_wildcard : public dos_tree {
  protected:
    void SetUp() override {
        dos_tree::SetUp();
        for (const char* name : {"LOGO.SCN", "Mixed.Scn", "README", "a.b.c", "ab", "intro.scn",
                                 "logo.txt", "x", ".profile"}) {
            write_file(c / name, "");
        }
    }
};

TEST_F(dos_wildcard, patterns_select_names_without_regard_to_case) {
    // The names stand in the order the search returns them, capitals before small letters, and the
    // expected lists below keep that order.
    const names all = {"LOGO.SCN", "Mixed.Scn", "README",   "a.b.c",
                       "ab",       "intro.scn", "logo.txt", "x"};
    struct row {
        const char* pattern;
        names expected;
    };
    // A final ".*" also fits a name without a dot: README.* finds README and ?.* finds x. Other
    // dots must really be there, so *.*.* finds a.b.c but not LOGO.SCN. Each '?' takes exactly one
    // character, which is why x? does not find x.
    const row table[] = {
        {"*.*", all}, // also the names without a dot
        {"*", all},
        {"**", all},
        {"*.scn", {"LOGO.SCN", "Mixed.Scn", "intro.scn"}},
        {"*.SCN", {"LOGO.SCN", "Mixed.Scn", "intro.scn"}},
        {"logo.*", {"LOGO.SCN", "logo.txt"}},
        {"README.*", {"README"}},
        {"readme", {"README"}},
        {"?", {"x"}},
        {"??", {"ab"}},
        {"?.*", {"a.b.c", "x"}},
        {"a*", {"a.b.c", "ab"}},
        {"*.c", {"a.b.c"}},
        {"*.?", {"a.b.c"}},
        {"*.*.*", {"a.b.c"}},
        {"i?tro.s*", {"intro.scn"}},
        {"*o*.*", {"LOGO.SCN", "intro.scn", "logo.txt"}},
        {"nothing*", {}},
        {"x?", {}},
    };
    for (const auto& r : table) {
        EXPECT_EQ(find_all(r.pattern, 0), r.expected) << "pattern " << r.pattern;
    }
}

TEST_F(dos_wildcard, odd_patterns_fail_plainly) {
    const std::string stars(1000, '*');
    // 300 characters are more than the 255 bytes a host name can have, so no name fits.
    const std::string marks(300, '?');
    const std::string mixed = "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
    for (const std::string& pattern :
         {std::string(""), std::string("C:"), std::string("C:\\"), std::string("\\"),
          std::string("/"), std::string("*\\"), marks, mixed, std::string("Q:*.*")}) {
        dos_find find;
        // The mask admits all kinds of entries, so a failure comes from the pattern and not from
        // attributes. Several patterns name only a drive or directory, with nothing to match.
        EXPECT_EQ(dos_find_first(pattern.c_str(), 0xFF, find), -1) << "pattern " << pattern;
    }
    // A run of stars acts like a single one and finds the 8 visible names.
    EXPECT_EQ(find_all(stars.c_str(), 0).size(), 8u);
    dos_find find;
    EXPECT_EQ(dos_find_first(nullptr, 0, find), -1);
    EXPECT_EQ(pc::dos_critical_count(), 0u);
}

} // namespace
} // namespace b800::test
