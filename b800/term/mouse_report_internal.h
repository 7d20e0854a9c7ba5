#pragma once
// The terminal's mouse reports: xterm's SGR form (ESC [ < button ; column ; row M or m) and the
// older X10 form (ESC [ M and three bytes, each a number plus 32) that terminals without SGR
// reports send.
#include <optional>
#include <string_view>

#include "b800/term/control_sequence_internal.h"
#include "b800/term/input_event_internal.h"

namespace b800::term {

// The report of an SGR sequence (marker '<', three parameters, final M for a press or a drag,
// m for a release); nothing for another sequence or a report of no PC mouse event.
std::optional<mouse_report> sgr_mouse(const control_sequence& s);

// The report of an X10 sequence, `bytes` as sent (ESC [ M and three bytes). A release names no
// button there.
std::optional<mouse_report> x10_mouse(std::string_view bytes);

} // namespace b800::term
