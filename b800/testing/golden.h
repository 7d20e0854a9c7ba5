#pragma once
// Golden screens: the screen a test expects, stored in a file the painter opens: an 80 × 25
// screen as a 4000-byte screen image (.scn), a screen of any other text mode (80 × 50,
// 132 × 60 …) as an XBin image (.xb), whose header holds its size. On a difference the actual
// screen is written beside the expected one as <name>.actual.scn (or .actual.xb, after the
// expected one's extension), and, given a picture writer, as <name>.actual.png to look at; with
// B800_UPDATE_GOLDEN=1 in the environment the expected one is rewritten instead, and the
// comparison passes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "b800/testing/screen.h"

namespace b800::testing {

struct golden_result {
    bool matched = false;
    bool updated = false;          // the stored screen was (re)written in update mode
    std::string report;            // what differs; empty when the screens match
    std::filesystem::path actual;  // where the actual screen was written; empty when it was not
    std::filesystem::path picture; // the same screen as PNG; empty when it was not written
    explicit operator bool() const { return matched; }
};

// Draws a screen as a PNG image: the bytes of the file, or none when it cannot be drawn. The
// library draws no pictures itself; a program hands in a writer of its own.
using picture_writer = std::function<std::vector<std::uint8_t>(const screen&)>;

// Compares the cells of `actual` with the screen stored at `expected`, of the same size. The
// report names each differing row, shows it expected and actual side by side in UTF-8 with a
// line of marks beneath ('^' the character differs, '~' the attribute only, '#' both), and
// lists the differing attributes by name. A missing or malformed stored screen, or one of
// another size, fails with a report saying so. A matching screen removes stale actual screens left
// from an earlier run. With `write_picture` the actual screen of a difference is also written as a
// picture.
golden_result compare_golden(const screen& actual, const std::filesystem::path& expected,
                             const picture_writer& write_picture = {});

// The paths the actual screen is written to on a difference: <stem>.actual<extension> and
// (as a picture) <stem>.actual.png beside the expected one.
std::filesystem::path actual_path_for(const std::filesystem::path& expected);
std::filesystem::path actual_picture_path_for(const std::filesystem::path& expected);

// B800_UPDATE_GOLDEN is set to 1.
bool updating_golden();

} // namespace b800::testing
