#include "b800/term/sequence_splitter_internal.h"

#include <utility>

namespace b800::term {

namespace {
constexpr std::uint8_t escape_byte = 0x1B;
constexpr std::uint8_t bell = 0x07;

bool parameter_byte(std::uint8_t b) {
    return b >= 0x30 && b <= 0x3F;
}
bool intermediate_byte(std::uint8_t b) {
    return b >= 0x20 && b <= 0x2F;
}
bool final_byte(std::uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}
// ESC P (device control), ESC ] (operating system command), ESC X, ESC ^ and ESC _ begin strings
// that run to ESC \.
bool string_introducer(std::uint8_t b) {
    return b == 'P' || b == ']' || b == 'X' || b == '^' || b == '_';
}
bool private_marker(std::uint8_t b) {
    return b >= '<' && b <= '?';
}
} // namespace

void sequence_splitter::take(std::uint8_t byte, std::vector<input_sequence>& out) {
    switch (state_) {
    case state::ground:
        return ground(byte, out);
    case state::utf8:
        return utf8(byte, out);
    case state::escape:
        return escape(byte, out);
    case state::csi_entry:
        return csi_entry(byte, out);
    case state::csi:
        return csi(byte, out);
    case state::csi_skip:
        return csi_skip(byte, out);
    case state::linux_function:
        return linux_function(byte, out);
    case state::x10_mouse:
        return x10_mouse(byte, out);
    case state::ss3:
        return ss3(byte, out);
    case state::string:
        return string(byte, out);
    case state::string_escape:
        return string_escape(byte, out);
    }
}

void sequence_splitter::ground(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (byte == escape_byte) {
        held_.assign(1, static_cast<char>(byte));
        alt_ = false;
        state_ = state::escape;
    } else if (byte < 0x80) {
        emit_character(byte, false, out);
    } else if (utf8_.begin(byte)) {
        state_ = state::utf8;
    }
    // Any other byte (a lone 9Bh among them) begins no well-formed character: dropped.
}

void sequence_splitter::utf8(std::uint8_t byte, std::vector<input_sequence>& out) {
    switch (utf8_.add(byte)) {
    case utf8_decoder::step::more:
        return;
    case utf8_decoder::step::done:
        state_ = state::ground;
        return emit_character(utf8_.character(), false, out);
    case utf8_decoder::step::broken:
        return restart(byte, out); // the character broken off is dropped
    }
}

void sequence_splitter::escape(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (byte == escape_byte) {
        if (alt_) {
            emit_character(escape_byte, true, out); // Esc Esc, and a third Esc begins anew
            held_.assign(1, static_cast<char>(byte));
            state_ = state::escape;
            return;
        }
        alt_ = true; // Esc Esc: Alt with Esc, or with the sequence after it
        return;
    }
    if (byte == '[' || byte == 'O' || (!alt_ && string_introducer(byte))) {
        held_ += static_cast<char>(byte);
        keep_string_ = byte == 'P';
        string_too_long_ = false;
        state_ = byte == '[' ? state::csi_entry : byte == 'O' ? state::ss3 : state::string;
        return;
    }
    if (alt_) {
        emit_character(escape_byte, true, out); // Alt-Esc, and the byte read anew
        return restart(byte, out);
    }
    if (byte < 0x80) {
        return emit_character(byte, true, out); // Esc and a character: Alt with it
    }
    restart(byte, out); // Alt with a character beyond ASCII is no key: the character alone
}

void sequence_splitter::csi_entry(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (byte == '[' || byte == 'M') {
        held_ += static_cast<char>(byte);
        state_ = byte == '[' ? state::linux_function : state::x10_mouse;
        return;
    }
    state_ = state::csi;
    csi(byte, out);
}

void sequence_splitter::csi(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (final_byte(byte)) {
        held_ += static_cast<char>(byte);
        return emit(input_sequence::form::csi, out);
    }
    if (!parameter_byte(byte) && !intermediate_byte(byte)) {
        return restart(byte, out); // not a control sequence after all
    }
    if (held_.size() >= longest) {
        held_.clear();
        state_ = state::csi_skip; // too long for any key: the rest goes up to the final byte
        return;
    }
    held_ += static_cast<char>(byte);
    // rxvt ends its Shift keys with '$' (ESC [ 2 $ is Shift-Insert); in a reply to the session
    // ('$' then 'y') a private marker comes first.
    if (byte == '$' && !private_marker(static_cast<std::uint8_t>(held_[2]))) {
        emit(input_sequence::form::csi, out);
    }
}

void sequence_splitter::csi_skip(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (final_byte(byte)) {
        reset();
    } else if (!parameter_byte(byte) && !intermediate_byte(byte)) {
        restart(byte, out);
    }
}

void sequence_splitter::linux_function(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (!final_byte(byte)) {
        return restart(byte, out);
    }
    held_ += static_cast<char>(byte);
    emit(input_sequence::form::linux_function, out);
}

// Each of the three bytes is a number offset by 32: never a control byte.
void sequence_splitter::x10_mouse(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (byte < 0x20 || byte == 0x7F) {
        return restart(byte, out);
    }
    held_ += static_cast<char>(byte);
    if (held_.size() == 6) {
        emit(input_sequence::form::x10_mouse, out);
    }
}

void sequence_splitter::ss3(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (final_byte(byte)) {
        held_ += static_cast<char>(byte);
        return emit(input_sequence::form::ss3, out);
    }
    if (parameter_byte(byte) && held_.size() < longest) {
        held_ += static_cast<char>(byte); // a modifier, as some terminals send (ESC O 2 P)
        return;
    }
    if (introducer_alone()) {
        emit_character('O', true, out); // Alt-O, and the byte read anew
    }
    restart(byte, out);
}

void sequence_splitter::string(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (byte == escape_byte) {
        state_ = state::string_escape;
        return;
    }
    if (byte == bell) { // the end of an operating system command
        return reset();
    }
    if (byte < 0x20) {
        // A control character cancels the string; after ESC P alone it was Alt-P.
        if (introducer_alone()) {
            emit_character(static_cast<std::uint8_t>(held_[1]), true, out);
        }
        return restart(byte, out);
    }
    if (held_.size() < longest_string) {
        held_ += static_cast<char>(byte);
    } else {
        string_too_long_ = true;
    }
}

void sequence_splitter::string_escape(std::uint8_t byte, std::vector<input_sequence>& out) {
    if (byte == '\\') {
        if (keep_string_ && !string_too_long_) {
            held_ += "\x1b\\";
            return emit(input_sequence::form::device_control, out);
        }
        return reset();
    }
    // An Esc that does not end the string begins what comes next; the string is dropped.
    reset();
    held_.assign(1, static_cast<char>(escape_byte));
    state_ = state::escape;
    escape(byte, out);
}

void sequence_splitter::expire(std::vector<input_sequence>& out) {
    if (state_ == state::escape) {
        emit_character(escape_byte, alt_, out);
    } else if ((state_ == state::ss3 || state_ == state::string) && introducer_alone()) {
        emit_character(static_cast<std::uint8_t>(held_[1]), true, out);
    }
    reset();
}

void sequence_splitter::emit(input_sequence::form kind, std::vector<input_sequence>& out) {
    input_sequence s;
    s.kind = kind;
    s.alt = alt_;
    s.bytes = std::exchange(held_, {});
    out.push_back(std::move(s));
    reset();
}

void sequence_splitter::emit_character(char32_t c, bool alt, std::vector<input_sequence>& out) {
    input_sequence s;
    s.alt = alt;
    s.character = c;
    out.push_back(std::move(s));
    reset();
}

void sequence_splitter::restart(std::uint8_t byte, std::vector<input_sequence>& out) {
    reset();
    ground(byte, out);
}

void sequence_splitter::reset() {
    state_ = state::ground;
    alt_ = false;
    held_.clear();
    utf8_.reset();
}

} // namespace b800::term
