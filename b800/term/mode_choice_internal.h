#pragma once
// B800_MODE: the text mode a program on the terminal backend starts in. "80x50" (or "80×50")
// names a size of the PC's text modes; "auto" takes the largest the terminal holds. Unset or
// empty, the machine stays in the mode it has.
#include <optional>
#include <string>
#include <string_view>

#include "b800/pc/text_modes.h"

namespace b800::term {

// What B800_MODE asks for: a size, or the largest that fits (`automatic`).
struct mode_request {
    bool automatic = false;
    pc::text_size size;
};

// The request `text` makes; none when it is empty. Throws std::invalid_argument, saying what
// is wrong and which sizes there are, for anything else than a size of `modes` or "auto"; the
// message names the request as `source` followed by `text` ("B800_MODE=80x51").
std::optional<mode_request> parse_mode_request(std::string_view text,
                                               const std::vector<pc::text_mode>& modes,
                                               std::string_view source = "B800_MODE=");
// The mode `request` names among `modes`, on a terminal of `terminal` cells; none when "auto"
// finds nothing that fits, so that the machine keeps its mode.
std::optional<pc::text_mode> chosen_mode(const mode_request& request,
                                         const std::vector<pc::text_mode>& modes,
                                         pc::text_size terminal);
// The text sizes of `modes`, "40x25 80x25 …".
std::string size_names(const std::vector<pc::text_mode>& modes);

} // namespace b800::term
