#pragma once
// Which key each sequence a terminal sends stands for: one table of the sequences' shapes (the
// xterm forms, rxvt's, PuTTY's and the Linux console's), with the modifiers each form carries.
// A sequence of no shape in the table is no key.
#include <cstdint>
#include <optional>

#include "b800/term/control_sequence_internal.h"
#include "b800/term/input_event_internal.h"

namespace b800::term {

// The key a character stands for: Tab, Enter, Esc and DEL (the Backspace key) by name, any other
// control byte as Ctrl with the character it is made from (01h Ctrl-a, 00h Ctrl-Space); other
// characters as themselves.
key_press key_of_character(char32_t c);

// How a control sequence began.
enum class sequence_start : std::uint8_t {
    csi,            // ESC [
    ss3,            // ESC O
    linux_function, // ESC [ [
};

// The key the sequence with these parts stands for, nothing when it names none.
std::optional<key_press> key_of_sequence(sequence_start start, const control_sequence& s);

} // namespace b800::term
