/*
 * Matches parsed control sequences and one raw string against the exact shape of each report,
 * giving nothing on any mismatch.
 */
#include "b800/term/terminal_replies_internal.h"

#include <string>

namespace b800::term {

std::optional<mode_report> mode_report_of(const control_sequence& s) {
    // CSI ? 2026 ; 2 $ y passes and yields {2026, 2}.
    if (s.marker != '?' || s.intermediate != '$' || s.final != 'y' || s.count != 2) {
        return std::nullopt;
    }
    return mode_report{static_cast<int>(s.parameters[0]), static_cast<int>(s.parameters[1])};
}

std::optional<device_report> device_report_of(const control_sequence& s) {
    if (s.marker != '>' || s.intermediate != 0 || s.final != 'c' || s.count != 3) {
        return std::nullopt;
    }
    return device_report{s.parameters[0], s.parameters[1], s.parameters[2]};
}

bool is_putty(const device_report& r) {
    return r.kind == 0 && r.version == 136;
}

std::optional<version_report> version_report_of(std::string_view bytes) {
    constexpr std::string_view start = "\x1bP>|";
    constexpr std::string_view end = "\x1b\\";
    // The length test comes first, so that start and end cannot overlap and the subtractions
    // cannot wrap; the shortest match, 4 + 2 = 6 bytes, gives an empty text.
    if (bytes.size() < start.size() + end.size() || bytes.substr(0, start.size()) != start ||
        bytes.substr(bytes.size() - end.size()) != end) {
        return std::nullopt;
    }
    const std::string_view text =
        bytes.substr(start.size(), bytes.size() - start.size() - end.size());
    return version_report{std::string(text)};
}

} // namespace b800::term
