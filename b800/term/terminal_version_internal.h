#pragma once
// The terminal's own name and version, as it answers the version query (XTVERSION). TERM names
// only a description, which many emulators and multiplexers borrow; the answer names the
// terminal that draws.
#include <string_view>

namespace b800::term {

// The version query. A terminal that knows it answers ESC P > | text ESC \, others nothing.
inline constexpr const char* ask_version = "\033[>q";
// The secondary device attributes query, which PuTTY answers in its own way.
inline constexpr const char* ask_device = "\033[>c";

// Whether the answer's `text` names a terminal known to repeat the character before it with
// CSI n b (REP), whatever the character's length in UTF-8. Only xterm is: tmux repeats only a
// one-byte character, and the terminals that do not say are not counted on.
bool repeats_utf8_characters(std::string_view text);

} // namespace b800::term
