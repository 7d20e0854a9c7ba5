/*
 * Translates between an attribute byte and a phrase such as "yellow on blue". Parsing first
 * normalises the text, then takes off the blink prefix, splits at the separator and looks up both
 * halves; naming joins the same pieces from the same table.
 */
#include "b800/testing/attributes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace b800::testing {

namespace {
// The index is the colour's number in the attribute byte, so the order must not change.
constexpr std::array<std::string_view, 16> colour_names = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light gray",    "dark gray", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};

constexpr std::string_view blink_prefix = "blinking ";
constexpr std::string_view separator = " on ";

[[noreturn]] void unknown(std::string_view name) {
    throw std::invalid_argument("no attribute is named \"" + std::string(name) + "\"");
}

// Lower case, "grey" as "gray", runs of blanks as one.
std::string normalised(std::string_view name) {
    std::string out;
    for (char c : name) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u)) {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
        } else {
            out += static_cast<char>(std::tolower(u));
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    // "grey" and "gray" have equal length, so one letter is replaced in place, and each pass
    // leaves one "grey" fewer.
    for (auto at = out.find("grey"); at != std::string::npos; at = out.find("grey")) {
        out[at + 2] = 'a';
    }
    return out;
}

// `whole` is the caller's full text, so the error quotes that and not just the half that failed.
int colour_of(std::string_view name, std::string_view whole) {
    const auto* it = std::find(colour_names.begin(), colour_names.end(), name);
    if (it == colour_names.end()) {
        unknown(whole);
    }
    return static_cast<int>(it - colour_names.begin());
}
} // namespace

std::uint8_t attribute(std::string_view name) {
    std::string rest = normalised(name);
    int blink = 0;
    if (rest.starts_with(blink_prefix)) {
        blink = 0x80;
        rest.erase(0, blink_prefix.size());
    }
    const auto on = rest.find(separator);
    if (on == std::string::npos) {
        unknown(name);
    }
    const int fore = colour_of(std::string_view(rest).substr(0, on), name);
    const int back = colour_of(std::string_view(rest).substr(on + separator.size()), name);
    // The background has only bits 4 to 6; 8 or more would spill into the blink bit.
    if (back > 7) {
        unknown(name);
    }
    // "blinking yellow on blue" gives 80h | 1 << 4 | 14 = 9Eh.
    return static_cast<std::uint8_t>(blink | back << 4 | fore);
}

std::string attribute_name(std::uint8_t byte) {
    std::string name = (byte & 0x80) != 0 ? std::string(blink_prefix) : std::string();
    name += colour_names[byte & 0x0F];
    name += separator;
    name += colour_names[(byte >> 4) & 0x07];
    return name;
}

} // namespace b800::testing
