#pragma once
// Keys for scripted input: BIOS key codes (scan code << 8 | character) by the names printed
// on a US PC keyboard, and the codes that typing a text gives.
#include <cstdint>
#include <string_view>
#include <vector>

namespace b800::testing {

// The code of a key named like "F3", "Alt-Q", "Shift-Tab", "Ctrl-Left", "Enter", "Esc",
// "PgDn" or "a" (a single character: the key that types it). Names and modifiers are matched
// without regard to case, and modifiers are joined by '-' or '+' ("Ctrl+End"). Shift with a
// key the BIOS gives the same code for either way (an arrow, Home) gives that code. Throws
// std::invalid_argument for a name, or a combination, that no PC key gives.
std::uint16_t key_code(std::string_view name);

// The codes typing `text` gives, one key per character: ASCII with its US-layout scan code,
// other characters (UTF-8) as their code page 437 byte with scan code 0, as an Alt-numpad
// entry does. Throws std::invalid_argument for malformed UTF-8 or a character code page 437
// does not hold.
std::vector<std::uint16_t> keys_for_text(std::string_view text);

} // namespace b800::testing
