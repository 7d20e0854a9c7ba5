#include "b800/term/terminal_version_internal.h"

#include <algorithm>

namespace b800::term {

namespace {
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

// xterm answers "XTerm(" and its patch number; every xterm that answers (patch 354 and later)
// repeats characters of any length.
bool repeats_utf8_characters(std::string_view text) {
    constexpr std::string_view xterm = "XTerm(";
    if (text.size() < xterm.size() + 2 || text.substr(0, xterm.size()) != xterm ||
        text.back() != ')') {
        return false;
    }
    const std::string_view patch = text.substr(xterm.size(), text.size() - xterm.size() - 1);
    return std::all_of(patch.begin(), patch.end(), is_digit);
}

} // namespace b800::term
