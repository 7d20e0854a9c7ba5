/*
 * Matches a name against a pattern with '*' and '?', ignoring ASCII case, with a second try for
 * names without a dot.
 */
#include "b800/pc/dos_wildcard_internal.h"

#include <cstddef>

namespace b800::pc {

namespace {
unsigned char fold(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Glob matching with one backtrack point for the last '*', so no pattern costs more than
// pattern length × name length steps.
bool glob_match(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The '*' takes nothing at first; its place is kept for a later mismatch.
            star = p++;
            star_n = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // The last '*' takes one more character and matching resumes behind it: "*AB" on "AAB"
            // fails at the second A, then matches from there.
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}
} // namespace

bool dos_wildcard_match(std::string_view pattern, std::string_view name) {
    if (glob_match(pattern, name)) {
        return true;
    }
    // "*.*" is tried as "*" and so matches "README"; "A.*" matches "A".
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        return glob_match(pattern.substr(0, pattern.size() - 2), name);
    }
    return false;
}

} // namespace b800::pc
