#pragma once
// The terminal's mouse as the emulated PC's mouse: xterm reports of presses, releases, drags
// and the wheel in SGR form, decoded by libtermkey and fed to the mouse driver. Reporting is on
// only after a program has reset the driver, and off on every way out.
#include <termkey.h>

namespace b800::term {

// Button-event tracking (presses, releases and drags) with SGR coordinates.
inline constexpr const char* mouse_reporting_on = "\033[?1000h\033[?1002h\033[?1006h";
inline constexpr const char* mouse_reporting_off = "\033[?1006l\033[?1002l\033[?1000l";

// libtermkey for standard input as `termkey_new(fd, flags)` gives it, except that a terminfo
// mouse key other than the old "\033[M" form is not taken as one: newer terminfo entries name
// the SGR report's "\033[<" there, which libtermkey would read as the old fixed-width report.
// SGR reports then reach libtermkey's CSI decoding. Null when libtermkey cannot start.
TermKey* new_key_reader(int fd, int flags);

// Feeds the mouse driver from a mouse key libtermkey decoded, with the modifiers held into the
// shift flags. True when the driver took an event.
bool feed_mouse(TermKey* keys, const TermKeyKey& key);

} // namespace b800::term
