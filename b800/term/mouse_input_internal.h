#pragma once
// The terminal's mouse as the emulated PC's mouse: the terminal's reports of presses, releases,
// drags and the wheel, as the key reader decodes them, fed to the mouse driver. Reporting is on
// only after a program has reset the driver, and off on every way out.
#include "b800/term/input_event_internal.h"

namespace b800::term {

// Button-event tracking (presses, releases and drags) with SGR coordinates; a terminal without
// SGR reports sends the X10 form.
inline constexpr const char* mouse_reporting_on = "\033[?1000h\033[?1002h\033[?1006h";
inline constexpr const char* mouse_reporting_off = "\033[?1006l\033[?1002l\033[?1000l";

// Feeds the mouse driver from a mouse report, with the modifiers held into the shift flags.
// `rows_above` of the page are above the terminal's top row (a window of the page), so that
// the report's row is the page's row that many below. True when the driver took an event.
bool feed_mouse(const mouse_report& report, int rows_above);

} // namespace b800::term
