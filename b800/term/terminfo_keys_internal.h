#pragma once
// The key strings of the terminal's own description: which terminfo capability names which
// key, and the strings a terminal sends that its description leaves out.
#include <string>
#include <vector>

#include "b800/term/input_event_internal.h"

namespace b800::term {

struct key_capability {
    std::string name; // the terminfo capability, kcuu1 or kUP5
    key_press key;
};

struct key_string {
    std::string bytes; // what the terminal sends for the key
    key_press key;

    friend bool operator==(const key_string&, const key_string&) = default;
};

// The capabilities read for keys: the cursor, editing and function keys (kf1 … kf63), those
// with Shift (kri, kLFT …) and the extended names with modifiers (kUP3 … kNXT7).
const std::vector<key_capability>& key_capabilities();

// Keys that terminal `term` sends and its description does not name, or names otherwise. PuTTY
// sends Ctrl with an arrow in the arrows' other mode: ESC O A in the normal cursor mode, ESC [ A
// in application mode (`application_cursor`, set by the keypad string the session sends).
std::vector<key_string> undescribed_keys(const std::string& term, bool application_cursor);

} // namespace b800::term
