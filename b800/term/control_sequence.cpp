/*
 * Peels a sequence body from both ends: the final byte and one intermediate byte off the back, a
 * marker off the front. What remains must be digits and semicolons, so a misplaced byte is
 * rejected in that last loop.
 */
#include "b800/term/control_sequence_internal.h"

namespace b800::term {

namespace {
bool intermediate_byte(char c) {
    return c >= 0x20 && c <= 0x2F;
}
} // namespace

std::optional<control_sequence> parse_control_sequence(std::string_view body) {
    if (body.empty()) {
        return std::nullopt;
    }
    control_sequence s;
    s.final = static_cast<std::uint8_t>(body.back());
    body.remove_suffix(1);
    if (!body.empty() && intermediate_byte(body.back())) {
        s.intermediate = static_cast<std::uint8_t>(body.back());
        body.remove_suffix(1);
    }
    if (!body.empty() && body.front() >= '<' && body.front() <= '?') {
        s.marker = static_cast<std::uint8_t>(body.front());
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return s;
    }
    // Parameters separated by ';', each digits or empty.
    s.count = 1;
    // A semicolon opens a new parameter that is already 0, so ";5" gives a count of 2 with values
    // 0 and 5.
    for (const char c : body) {
        if (c == ';') {
            if (s.count == s.parameters.size()) {
                return std::nullopt;
            }
            ++s.count;
        } else if (c >= '0' && c <= '9') {
            std::uint32_t& p = s.parameters[s.count - 1];
            p = p * 10 + static_cast<std::uint32_t>(c - '0');
            // Checked after each digit: p is at most 9,999,999 before the next, so the product
            // stays below 100,000,000 and cannot wrap.
            if (p > control_sequence::largest_parameter) {
                return std::nullopt;
            }
        } else {
            return std::nullopt; // ':', a marker out of place, or a second intermediate byte
        }
    }
    return s;
}

} // namespace b800::term
