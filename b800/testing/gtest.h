#pragma once
// GoogleTest for programs on b800: a fixture that starts a fresh headless machine for every
// test, and matchers on what the screen shows.
//
//     class menu_test : public b800::testing::machine_test {};
//     TEST_F(menu_test, f3_saves) {
//         machine().press("F3");
//         ASSERT_EQ(machine().run(my_program), b800::testing::run_state::waiting);
//         EXPECT_THAT(machine().screen(), b800::testing::ShowsText(12, 30, "Saved."));
//     }
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "b800/testing/testing.h"

namespace b800::testing {

inline void PrintTo(run_state state, std::ostream* out) {
    *out << to_string(state);
}

// A failing expectation on a screen shows it row by row, as a terminal would.
inline void PrintTo(const screen& shown, std::ostream* out) {
    *out << "screen in mode " << shown.mode() << ", cursor at column " << shown.cursor().col
         << ", row " << shown.cursor().row << ":\n";
    for (int row = 1; row <= shown.rows(); ++row) {
        *out << (row < 10 ? " " : "") << row << " |" << shown.utf8(row) << "|\n";
    }
}

// A fresh machine for each test; a fixture overrides options() for another adapter, mode or
// drive map. The machine (and its run) ends with the test.
class machine_test : public ::testing::Test {
  protected:
    virtual machine_options options() const { return {}; }
    void SetUp() override { machine_.emplace(options()); }
    void TearDown() override { machine_.reset(); }

    testing::machine& machine() { return *machine_; }

  private:
    std::optional<testing::machine> machine_;
};

namespace detail {
// Characters of a UTF-8 string: the cells it covers.
inline int utf8_length(const std::string& text) {
    int n = 0;
    for (char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}
} // namespace detail

// The screen shows `text` (UTF-8) on `row` from `col`.
MATCHER_P3(ShowsText, row, col, text,
           "shows \"" + std::string(text) + "\" at row " + std::to_string(row) + ", column " +
               std::to_string(col)) {
    const std::string want(text);
    const std::string shown = arg.utf8(row, col, detail::utf8_length(want));
    *result_listener << "where it shows \"" << shown << "\"";
    return shown == want;
}

// The cell at col, row has the attribute named `name` ("yellow on blue").
MATCHER_P3(HasAttr, col, row, name,
           "has " + std::string(name) + " at column " + std::to_string(col) + ", row " +
               std::to_string(row)) {
    *result_listener << "where it has " << arg.attr_name(col, row);
    return arg.has_attr(col, row, name);
}

// The screen matches the golden screen stored at `path`; the report says which cells differ.
MATCHER_P(MatchesGolden, path, "matches the golden screen " + std::string(path)) {
    const golden_result result = compare_golden(arg, path);
    *result_listener << "\n" << result.report;
    return result.matched;
}
// The same, writing the actual screen of a difference also as a picture with `write_picture`.
MATCHER_P2(MatchesGolden, path, write_picture, "matches the golden screen " + std::string(path)) {
    const golden_result result = compare_golden(arg, path, write_picture);
    *result_listener << "\n" << result.report;
    return result.matched;
}

} // namespace b800::testing
