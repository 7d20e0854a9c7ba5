#include "b800/term/key_reader_internal.h"

#include "b800/term/key_translation_internal.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

namespace b800::term {

namespace {
constexpr char escape = 0x1B;
// Room kept in libtermkey's buffer for a held control sequence handed on at once.
constexpr std::size_t held_room = csi_filter::longest + 1;

bool parameter_byte(char c) {
    return c >= 0x30 && c <= 0x3F;
}
bool intermediate_byte(char c) {
    return c >= 0x20 && c <= 0x2F;
}
bool final_byte(char c) {
    return c >= 0x40 && c <= 0x7E;
}
} // namespace

void csi_filter::take(char c, std::string& out) {
    switch (state_) {
    case state::text: {
        const auto byte = static_cast<unsigned char>(c);
        if (!utf8_.empty()) {
            if (byte >= 0x80 && byte <= 0xBF) {
                utf8_ += c;
                if (utf8_.size() == utf8_length_) {
                    out += utf8_;
                    utf8_.clear();
                }
                return;
            }
            utf8_.clear(); // a character broken off: dropped, and this byte read anew
        }
        if (c == escape) {
            held_.assign(1, c);
            state_ = state::escape;
        } else if (byte < 0x80) {
            out += c;
        } else if (byte >= 0xC2 && byte <= 0xF4) {
            // A character goes on whole or not at all, so that no byte of it (9Bh, which
            // libtermkey takes for ESC [, among them) reaches libtermkey on its own.
            utf8_.assign(1, c);
            utf8_length_ = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        }
        // Any other byte is no part of well-formed UTF-8: no key, dropped.
        return;
    }
    case state::escape:
        // An Esc goes on only with what follows it, so that no Esc in libtermkey's buffer can
        // meet a '[' behind a dropped byte and make a sequence that was never sent.
        if (c == escape) {
            if (held_.size() < 2) {
                held_ += c; // Esc Esc: Alt with Esc, or with the sequence after it
            }
        } else if (c == '[') {
            held_ += c;
            intermediate_ = other_intermediate_ = false;
            state_ = state::csi;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out += held_;
            out += c;
            held_.clear();
            state_ = state::text;
        } else {
            held_.clear(); // Alt with a character beyond ASCII is no key
            state_ = state::text;
            take(c, out);
        }
        return;
    case state::csi:
    case state::skip:
        if (final_byte(c)) {
            // No key has an intermediate byte, and libtermkey mistakes some such sequences.
            if (state_ == state::csi && (!intermediate_ || mode_report(c)) &&
                plausible_parameters(c)) {
                out += held_;
                out += c;
            }
            held_.clear();
            state_ = state::text;
        } else if (parameter_byte(c) || intermediate_byte(c)) {
            intermediate_ = intermediate_ || intermediate_byte(c);
            other_intermediate_ = other_intermediate_ || (intermediate_byte(c) && c != '$');
            if (state_ == state::csi && held_.size() < longest) {
                held_ += c;
            } else {
                held_.clear(); // too long for a key: the rest goes up to the final byte
                state_ = state::skip;
            }
        } else {
            held_.clear(); // not a control sequence after all: what broke it is read anew
            state_ = state::text;
            take(c, out);
        }
        return;
    }
}

// No key has a parameter of more than 7 digits; CSI ~ names its key by the first one, CSI u
// by a Unicode code point there. libtermkey indexes its tables with them unchecked and reads
// what an earlier sequence left when the first of CSI ~ or CSI u is missing, or the third of
// CSI 27 ~.
bool csi_filter::plausible_parameters(char final) const {
    const std::size_t start = held_.find('[') + 1;
    // A private marker (< = > ?) comes first or not at all, no parameter has parts (':'), and
    // none is left empty: libtermkey would use what the previous sequence had there.
    if (held_.find_first_of("<=>?", start + 1) != std::string::npos ||
        held_.find(':', start) != std::string::npos) {
        return false;
    }
    const std::size_t numbers = held_.find_first_not_of("<=>?", start);
    if (numbers != std::string::npos &&
        (held_[numbers] == ';' || held_.back() == ';' || held_.find(";;") != std::string::npos)) {
        return false;
    }
    std::size_t digits = 0;
    for (std::size_t i = start; i < held_.size(); ++i) {
        digits = held_[i] >= '0' && held_[i] <= '9' ? digits + 1 : 0;
        if (digits > 7) {
            return false;
        }
    }
    if (final != 'u' && final != '~') {
        return true;
    }
    const std::size_t end = held_.find_first_not_of("0123456789", start);
    const std::string first = held_.substr(start, end == std::string::npos ? end : end - start);
    if (first.empty()) {
        return false;
    }
    if (final == 'u') {
        return std::stol(first) <= 0x10FFFF;
    }
    // CSI 27 ; modifiers ; code ~ is a key with its modifiers: libtermkey reads the code
    // whether it was sent or not.
    if (std::stol(first) != 27) { // 027 is 27 too
        return true;
    }
    const std::size_t second = held_.find(';', start);
    const std::size_t third = second == std::string::npos ? second : held_.find(';', second + 1);
    return third != std::string::npos && third + 1 < held_.size() && held_[third + 1] >= '0' &&
           held_[third + 1] <= '9';
}

// The terminal's answer to a mode question (CSI ? mode ; value $ y), which the session asks.
bool csi_filter::mode_report(char final) const {
    return final == 'y' && !other_intermediate_;
}

bool csi_filter::holding() const {
    return state_ != state::text || !utf8_.empty();
}

void csi_filter::expire(std::string& out) {
    if (state_ == state::escape) {
        out += held_; // a lone Esc
    }
    held_.clear();
    utf8_.clear();
    state_ = state::text;
}

bool key_reader::read(int fd) {
    std::array<char, 256> chunk;
    const std::size_t remaining = termkey_get_buffer_remaining(keys_);
    const std::size_t room =
        discarding_ ? chunk.size()
                    : std::min(chunk.size(), remaining > held_room ? remaining - held_room : 0);
    if (room == 0) {
        // next() empties a full buffer, so this is only reached before it has run.
        return true;
    }
    const ssize_t n = ::read(fd, chunk.data(), room);
    if (n < 0) {
        return errno == EINTR || errno == EAGAIN;
    }
    if (n == 0) {
        return false;
    }
    if (!discarding_) {
        std::string passed;
        for (ssize_t i = 0; i < n; ++i) {
            filter_.take(chunk[static_cast<std::size_t>(i)], passed);
        }
        termkey_push_bytes(keys_, passed.data(), passed.size());
    }
    return true;
}

bool key_reader::next(TermKeyKey& key) {
    TermKeyResult result;
    do {
        key = TermKeyKey{};
        result = termkey_getkey(keys_, &key);
    } while (result == TERMKEY_RES_KEY && !well_formed(key));
    if (result == TERMKEY_RES_KEY) {
        return true;
    }
    if (result == TERMKEY_RES_AGAIN && termkey_get_buffer_remaining(keys_) <= held_room) {
        // A sequence longer than the buffer can never complete.
        discard_buffer();
        discarding_ = true;
    }
    return false;
}

int key_reader::wait_time() const {
    return discarding_ || pending() || filter_.holding() ? termkey_get_waittime(keys_) : -1;
}

bool key_reader::expire(TermKeyKey& key) {
    if (discarding_) {
        discarding_ = false; // the over-long sequence has ended: what comes now is new
        return false;
    }
    std::string lone_escape;
    filter_.expire(lone_escape); // an unfinished control sequence is dropped here
    termkey_push_bytes(keys_, lone_escape.data(), lone_escape.size());
    if (!pending()) {
        return false;
    }
    key = TermKeyKey{};
    const bool forced = termkey_getkey_force(keys_, &key) == TERMKEY_RES_KEY;
    if (pending()) {
        discard_buffer(); // what the forced key began was never finished
        return false;
    }
    return forced && well_formed(key);
}

bool key_reader::pending() const {
    return termkey_get_buffer_remaining(keys_) < termkey_get_buffer_size(keys_);
}

void key_reader::discard_buffer() {
    TermKeyKey dropped{};
    while (pending() && termkey_getkey_force(keys_, &dropped) == TERMKEY_RES_KEY) {
        dropped = TermKeyKey{};
    }
}

} // namespace b800::term
