#pragma once
// The terminal's answers to the session's questions: the mode report (CSI ? mode ; value $ y)
// and its name and version (DCS > | text ST).
#include <optional>
#include <string_view>

#include "b800/term/control_sequence_internal.h"
#include "b800/term/input_event_internal.h"

namespace b800::term {

// The DEC private mode report of a control sequence; nothing for any other.
std::optional<mode_report> mode_report_of(const control_sequence& s);

// The secondary device attributes report (CSI > kind ; version ; options c); nothing for any
// other control sequence.
std::optional<device_report> device_report_of(const control_sequence& s);

// Whether `r` is PuTTY's answer, which it gives whatever TERM says: kind 0 (a VT100), version
// 136. Its keys then follow PuTTY's rules.
bool is_putty(const device_report& r);

// The version report of a device control string, `bytes` as sent from ESC P to ESC \; nothing
// for any other string.
std::optional<version_report> version_report_of(std::string_view bytes);

} // namespace b800::term
