#pragma once
// Attribute bytes by their colours' names: "yellow on blue" is 1Eh.
#include <cstdint>
#include <string>
#include <string_view>

namespace b800::testing {

// The attribute named "<foreground> on <background>", optionally led by "blinking " for bit 7.
// Foregrounds are the sixteen PC colours (black, blue, green, cyan, red, magenta, brown, light
// gray, dark gray, light blue, light green, light cyan, light red, light magenta, yellow,
// white; "grey" is taken for "gray"), backgrounds the first eight. Matched without regard to
// case. Throws std::invalid_argument for anything else.
std::uint8_t attribute(std::string_view name);

// The name `attribute` gives back for `byte`.
std::string attribute_name(std::uint8_t byte);

} // namespace b800::testing
