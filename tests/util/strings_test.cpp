/*
 * Checks the string routines on literal text, on edge cases such as empty strings and bytes from
 * 80h up, and on how far they write. Routines that change their argument run through a helper on a
 * marked buffer, while those with a separate target get a marked array in the test itself. In both
 * cases a '#' that has changed shows a write too far, even when the resulting text is right. The
 * tables hold one call per row, so a new edge case needs just a new row.
 */
#include "b800/util/strings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace b800 {
namespace {

// Runs an in-place routine on a copy of `text` inside a buffer whose bytes past the
// terminator are marked, so a routine that moves the terminator or writes past it shows.
std::string in_place(void (*routine)(char*), const std::string& text) {
    // The eight spare bytes hold the terminator and seven marks behind it.
    std::vector<char> buffer(text.size() + 8, '#');
    text.copy(buffer.data(), text.size());
    buffer[text.size()] = '\0';
    routine(buffer.data());
    // The check starts after the original terminator, since a trimming routine may put a new one
    // earlier but has no reason to go beyond the old one.
    for (std::size_t i = text.size() + 1; i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], '#') << "written past the terminator of \"" << text << "\"";
    }
    // The result is built up to the first terminator, so a shortened text comes back short.
    return buffer.data();
}

TEST(Strings, SearchingRoutinesUseTheirOwnConventions) {
    struct search_case {
        const char* string;
        const char* pattern;
        int pos;
        int strdisp;
    };
    // pos counts from 0, gives -1 for no match and ignores the case of letters; strdisp counts
    // from 1, gives -1 as well and compares exactly. So "World" in "Hello World" is at 6 for one
    // and 7 for the other. An empty pattern matches at the start, even in an empty string.
    const search_case cases[] = {
        {"Hello World", "WOR", 6, -1},
        {"Hello World", "World", 6, 7},
        {"Hello World", "world", 6, -1},
        {"Hello", "hello", 0, -1},
        {"Hello", "Hello", 0, 1},
        {"Hello", "xyz", -1, -1},
        {"Hi", "Hello", -1, -1},
        {"abc", "", 0, 1},
        {"", "", 0, 1},
        {"", "a", -1, -1},
        {"aaab", "aab", 1, 2},  // a partial match does not hide the next start
        {"xyzab", "AB", 3, -1}, // a match that ends at the terminator
        {"\x82t\x82", "\x82", 0, 1},
        {"a\xe9", "A\xc9", -1, -1}, // bytes from 80h up are compared as they are
        {"x\xe9", "X\xe9", 0, -1},
        {"[at]", "{AT}", -1, -1}, // only letters fold: [ and { differ by 20h as well
        {"@", "`", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pos(c.string, c.pattern), c.pos) << c.string << " / " << c.pattern;
        EXPECT_EQ(strdisp(c.string, c.pattern), c.strdisp) << c.string << " / " << c.pattern;
    }
}

TEST(Strings, StrcalcCountsOneCharacter) {
    EXPECT_EQ(strcalc("a.b.c", '.'), 2);
    EXPECT_EQ(strcalc("", 'x'), 0);
    // The terminator is not counted as a character of the string.
    EXPECT_EQ(strcalc("abc", '\0'), 0);
    EXPECT_EQ(strcalc("A\xb3\xb3", '\xb3'), 2);
    EXPECT_EQ(strcalc("aAa", 'A'), 1);
}

TEST(Strings, CaseConversionChangesOnlyAsciiLetters) {
    std::string all;
    // Zero is left out because it would end the string, so character c sits at index c - 1.
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    const std::string upper = in_place(caps, all);
    const std::string lower = in_place(lows, all);
    for (int c = 1; c < 256; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        const bool small = c >= 'a' && c <= 'z';
        const bool capital = c >= 'A' && c <= 'Z';
        // The cast to unsigned char is needed where char is signed: byte 80h would otherwise
        // compare as -128 and not as 128.
        EXPECT_EQ(static_cast<unsigned char>(upper[i]), small ? c - 0x20 : c) << c;
        EXPECT_EQ(static_cast<unsigned char>(lower[i]), capital ? c + 0x20 : c) << c;
    }
}

TEST(Strings, AlignmentKeepsLengthAndText) {
    struct align_case {
        const char* text;
        const char* left;
        const char* right;
        const char* centre;
    };
    // The length never changes; blanks just move from one side to the other. When centring an odd
    // number of blanks, the extra one goes to the right: "ab   " has three, so one goes before the
    // text and two after it.
    const align_case cases[] = {
        {" ab  ", "ab   ", "   ab", " ab  "},
        {"ab    ", "ab    ", "    ab", "  ab  "},
        {"    ab", "ab    ", "    ab", "  ab  "},
        {" ab     ", "ab      ", "      ab", "   ab   "},
        {"abc  ", "abc  ", "  abc", " abc "},
        {"ab   ", "ab   ", "   ab", " ab  "},
        {" ab ", "ab  ", "  ab", " ab "},
        {"  a b  c ", "a b  c   ", "   a b  c", " a b  c  "}, // inner blanks stay
        {"\tx ", "\tx ", " \tx", "\tx "},                     // a tab is not a blank
        {"abc", "abc", "abc", "abc"},
        {"", "", "", ""},
        {"    ", "    ", "    ", "    "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(in_place(l_align, c.text), c.left) << '"' << c.text << '"';
        EXPECT_EQ(in_place(r_align, c.text), c.right) << '"' << c.text << '"';
        EXPECT_EQ(in_place(c_align, c.text), c.centre) << '"' << c.text << '"';
    }
}

TEST(Strings, TrimmingRemovesOnlyOuterBlanks) {
    struct trim_case {
        const char* text;
        const char* left;
        const char* right;
    };
    const trim_case cases[] = {
        {"   x", "x", "   x"},
        {"x   ", "x   ", "x"},
        {"   ", "", ""},
        {"", "", ""},
        {" a b ", "a b ", " a b"},
        {"\tx\t", "\tx\t", "\tx\t"},
        {"\xff ", "\xff ", "\xff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(in_place(trim_left, c.text), c.left) << '"' << c.text << '"';
        EXPECT_EQ(in_place(trim_right, c.text), c.right) << '"' << c.text << '"';
    }
}

TEST(Strings, MakeStringWritesExactlyCountCopies) {
    struct fill_case {
        char letter;
        int count;
        const char* result;
    };
    const fill_case cases[] = {
        {'-', 5, "-----"}, {'x', 0, ""}, {'x', -3, ""}, {'\xdb', 2, "\xdb\xdb"}};
    for (const auto& c : cases) {
        // The marks also prove that a terminator was written, because without one EXPECT_STREQ
        // would read on into them.
        std::array<char, 8> buffer;
        buffer.fill('#');
        make_string(buffer.data(), c.letter, c.count);
        EXPECT_STREQ(buffer.data(), c.result) << c.count;
        const auto used = std::string(c.result).size() + 1;
        for (std::size_t i = used; i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i], '#') << c.count;
        }
    }
}

TEST(Strings, CopyCutsAtTheEndOfTheSource) {
    struct copy_case {
        int first;
        int length;
        const char* result;
    };
    // first counts from 0, and length is cut to what is left: from 4 there are two characters, so
    // asking for 10 gives "ef". A start at or past the end gives an empty string. The last row
    // would overflow an int if first and length were simply added.
    const copy_case cases[] = {
        {2, 3, "cde"},
        {4, 10, "ef"},
        {0, 6, "abcdef"},
        {5, 1, "f"},
        {6, 2, ""},
        {9, 2, ""},
        {2, 0, ""},
        {2, -4, ""},
        {0, 0x7FFFFFFF, "abcdef"},
        {0x7FFFFFFF, 0x7FFFFFFF, ""},
    };
    for (const auto& c : cases) {
        std::array<char, 16> to;
        to.fill('#');
        copy("abcdef", to.data(), c.first, c.length);
        EXPECT_STREQ(to.data(), c.result) << c.first << ", " << c.length;
        // The byte just behind the terminator must still be a mark.
        EXPECT_EQ(to[std::string(c.result).size() + 1], '#') << c.first << ", " << c.length;
    }
}

TEST(Strings, CopyWithNegativeFirstLeavesTheTargetAlone) {
    // Unlike a start past the end, a negative one does not even write a terminator.
    char to[] = "untouched";
    copy("abcdef", to, -1, 2);
    EXPECT_STREQ(to, "untouched");
}

} // namespace
} // namespace b800
