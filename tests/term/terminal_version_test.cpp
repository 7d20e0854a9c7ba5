// Which answers to the version query name a terminal that repeats characters of any length.
#include "b800/term/terminal_version_internal.h"

#include <gtest/gtest.h>

namespace b800::term {
namespace {

TEST(TerminalVersion, OnlyXtermIsKnownToRepeatAnyCharacter) {
    const struct {
        const char* text;
        bool repeats;
    } cases[] = {
        {"XTerm(390)", true},
        {"XTerm(354)", true},
        {"XTerm(1)", true},
        {"tmux 3.3a", false}, // repeats one-byte characters only
        {"tmux 3.4", false},
        {"kitty(0.26.5)", false},
        {"WezTerm 20230712-072601-f4abf8fd", false},
        {"foot(1.16.2)", false},
        {"xterm(390)", false},
        {"XTerm()", false},
        {"XTerm(390", false},
        {"XTerm(39a)", false},
        {"XTerm(390) tmux", false},
        {"XTerm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(repeats_utf8_characters(c.text), c.repeats) << c.text;
    }
}

} // namespace
} // namespace b800::term
