/*
 * Applies one-character edits to strings in place and checks the text and the bytes behind it.
 * Positions count from 0, and one out of range leaves the text as it was. The table rows wrap
 * their calls in lambdas without captures, so functions with different parameters fit one pointer
 * type and a single test can run them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "b800/input/edit.h"

namespace b800 {
namespace {

struct edit_case {
    const char* name;
    const char* before;
    void (*edit)(char*);
    const char* after;
};

const edit_case edit_cases[] = {
    {"append", "abc", [](char* s) { appendch(s, 'd'); }, "abcd"},
    {"append_to_empty", "", [](char* s) { appendch(s, 'x'); }, "x"},
    {"insert_at_start", "abc", [](char* s) { insertch(s, 'X', 0); }, "Xabc"},
    {"insert_in_middle", "abc", [](char* s) { insertch(s, 'X', 2); }, "abXc"},
    {"insert_at_length_appends", "abc", [](char* s) { insertch(s, 'X', 3); }, "abcX"},
    {"insert_past_the_end_ignored", "abc", [](char* s) { insertch(s, 'X', 5); }, "abc"},
    {"insert_negative_ignored", "abc", [](char* s) { insertch(s, 'X', -1); }, "abc"},
    {"delete_first", "abc", [](char* s) { delmidch(s, 0); }, "bc"},
    {"delete_last", "abc", [](char* s) { delmidch(s, 2); }, "ab"},
    {"delete_at_length_ignored", "abc", [](char* s) { delmidch(s, 3); }, "abc"},
    {"delete_negative_ignored", "abc", [](char* s) { delmidch(s, -2); }, "abc"},
    {"overwrite_middle", "abc", [](char* s) { overwrite(s, 'Z', 1); }, "aZc"},
    {"overwrite_at_length_ignored", "abc", [](char* s) { overwrite(s, 'Z', 3); }, "abc"},
    {"overwrite_negative_ignored", "abc", [](char* s) { overwrite(s, 'Z', -1); }, "abc"},
    {"dellast", "abc", [](char* s) { dellastch(s); }, "ab"},
    {"dellast_of_empty", "", [](char* s) { dellastch(s); }, ""},
    {"high_characters_are_kept", "a", [](char* s) { insertch(s, '\xB3', 0); },
     "\xB3"
     "a"},
};

class edit_primitives : public ::testing::TestWithParam<edit_case> {};

TEST_P(edit_primitives, edit_the_string_in_place) {
    const auto& c = GetParam();
    // Bytes behind the room for one more character must stay as they are.
    std::array<char, 16> buffer;
    // A fill that occurs in none of the texts makes stray writes visible.
    buffer.fill('#');
    std::strcpy(buffer.data(), c.before);
    c.edit(buffer.data());
    EXPECT_STREQ(buffer.data(), c.after);
    // For "abc" this is 5: three characters, room for one more and the terminator. Bytes 5 to 15
    // must still be the fill.
    const std::size_t untouched = std::strlen(c.before) + 2;
    for (std::size_t i = untouched; i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], '#') << i;
    }
}

INSTANTIATE_TEST_SUITE_P(cases, edit_primitives, ::testing::ValuesIn(edit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(edit_primitives_long, positions_beyond_an_eight_bit_index_work) {
    std::string text(200, 'a');
    // 201 characters after the insertion plus the terminator need 202 bytes.
    text.resize(202, '\0');
    insertch(text.data(), 'X', 150);
    delmidch(text.data(), 10);
    EXPECT_EQ(std::strlen(text.c_str()), 200u);
    // Deleting the character at 10 moves the X from 150 down to 149.
    EXPECT_EQ(text[149], 'X');
}

} // namespace
} // namespace b800
