/*
 * Turns one whole piece of input into an event by trying the possible meanings in a fixed order.
 * decode() handles characters itself and hands the other forms to decode_sequence(), and both look
 * in the terminal's own key strings before any built-in meaning. An empty result means that the
 * piece stands for nothing known.
 */
#include "b800/term/input_decoder_internal.h"

#include <string_view>

#include "b800/term/control_sequence_internal.h"
#include "b800/term/key_table_internal.h"
#include "b800/term/mouse_report_internal.h"
#include "b800/term/terminal_replies_internal.h"

namespace b800::term {

input_decoder::input_decoder(const std::vector<key_string>& terminal_keys) {
    add_terminal_keys(terminal_keys);
}

void input_decoder::add_terminal_keys(const std::vector<key_string>& keys) {
    for (const key_string& k : keys) {
        // Single bytes are read as characters; only sequences are the terminal's own.
        if (k.bytes.size() >= 2 && k.bytes[0] == '\x1b') {
            // Assigning over an existing entry is what lets strings added later replace earlier
            // ones with the same bytes.
            terminal_keys_.insert_or_assign(k.bytes, k.key);
        }
    }
}

std::optional<input_event> input_decoder::decode(const input_sequence& s) const {
    // The limit of 0x80 keeps the character to one byte; a larger one would be cut by the cast and
    // could match the wrong key.
    if (s.kind == input_sequence::form::character && s.alt && s.character < 0x80) {
        // Esc and a character may be one of the terminal's own keys (the Linux console's Esc
        // Tab is its back-tab).
        const char bytes[] = {'\x1b', static_cast<char>(s.character)};
        if (const auto own = terminal_keys_.find(std::string_view(bytes, 2));
            own != terminal_keys_.end()) {
            return own->second;
        }
    }
    std::optional<input_event> event = s.kind == input_sequence::form::character
                                           ? input_event{key_of_character(s.character)}
                                           : decode_sequence(s);
    // Alt is added to what the key already holds: Esc then 01h gives a with Ctrl and Alt. Mouse
    // reports and replies stay as they are, and a key found above as Esc and a character has
    // returned without it.
    if (s.alt && event) {
        if (key_press* key = std::get_if<key_press>(&*event)) {
            key->modifiers |= mod_alt;
        }
    }
    return event;
}

std::optional<input_event> input_decoder::decode_sequence(const input_sequence& s) const {
    using form = input_sequence::form;
    if (const auto own = terminal_keys_.find(s.bytes); own != terminal_keys_.end()) {
        return own->second;
    }
    switch (s.kind) {
    case form::x10_mouse:
        if (const auto report = x10_mouse(s.bytes)) {
            return *report;
        }
        return std::nullopt;
    case form::device_control:
        if (auto report = version_report_of(s.bytes)) {
            return *std::move(report);
        }
        return std::nullopt;
    default:
        break;
    }
    // ESC [ and ESC O take two bytes, ESC [ [ three.
    const std::size_t start = s.kind == form::linux_function ? 3 : 2;
    // For ESC [ 1 ; 5 A the parser gets "1;5A", which the key table reads as Ctrl-Up. The piece
    // must hold at least `start` bytes, or substr() throws.
    const std::optional<control_sequence> parts =
        parse_control_sequence(std::string_view(s.bytes).substr(start));
    if (!parts) {
        return std::nullopt;
    }
    // Reports share the ESC [ start with keys, so they are tried first; the key table gets what
    // none of them claims.
    if (s.kind == form::csi) {
        if (const auto report = sgr_mouse(*parts)) {
            return *report;
        }
        if (const auto report = mode_report_of(*parts)) {
            return *report;
        }
        if (const auto report = device_report_of(*parts)) {
            return *report;
        }
    }
    const sequence_start how = s.kind == form::csi   ? sequence_start::csi
                               : s.kind == form::ss3 ? sequence_start::ss3
                                                     : sequence_start::linux_function;
    if (const auto key = key_of_sequence(how, *parts)) {
        return *key;
    }
    return std::nullopt;
}

} // namespace b800::term
