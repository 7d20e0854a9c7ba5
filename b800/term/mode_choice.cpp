/*
 * Turns the text of a mode request into a request value, and that value into one of the text modes
 * passed in. Parsing checks a size against the list at once, so a wrong size fails there with an
 * exception. Choosing searches the list again, or for an automatic request compares it with the
 * terminal's size.
 */
#include "b800/term/mode_choice_internal.h"

#include <charconv>
#include <stdexcept>

namespace b800::term {

namespace {
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "50a" stops short of the end and is refused. A minus sign
    // does pass, so the lookup among the modes is what turns down a size such as -80x25.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "80x50", "80X50" or "80×50".
std::optional<pc::text_size> size_of(std::string_view text) {
    for (std::string_view by : {"x", "X", "\u00D7"}) {
        const std::size_t at = text.find(by);
        if (at == std::string_view::npos) {
            continue;
        }
        const auto columns = number(text.substr(0, at));
        // Skips the separator by its length in bytes, as the multiplication sign takes more than
        // one in UTF-8. "80x50x2" leaves "50x2" for the rows, which is no number.
        const auto rows = number(text.substr(at + by.size()));
        if (columns && rows) {
            return pc::text_size{*columns, *rows};
        }
    }
    return std::nullopt;
}

// The result points into `modes`, so it holds only while that vector lives unchanged.
const pc::text_mode* find(const std::vector<pc::text_mode>& modes, pc::text_size size) {
    for (const pc::text_mode& mode : modes) {
        if (mode.size == size) {
            return &mode;
        }
    }
    return nullptr;
}
} // namespace

std::string size_names(const std::vector<pc::text_mode>& modes) {
    std::string names;
    for (const pc::text_mode& mode : modes) {
        names += (names.empty() ? "" : " ") + std::to_string(mode.size.columns) + "x" +
                 std::to_string(mode.size.rows);
    }
    return names;
}

std::optional<mode_request> parse_mode_request(std::string_view text,
                                               const std::vector<pc::text_mode>& modes,
                                               std::string_view source) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text == "auto") {
        return mode_request{true, {}};
    }
    const auto size = size_of(text);
    if (!size || find(modes, *size) == nullptr) {
        throw std::invalid_argument(std::string(source) + std::string(text) +
                                    " is no text mode of this PC; it has auto " +
                                    size_names(modes));
    }
    return mode_request{false, *size};
}

std::optional<pc::text_mode> chosen_mode(const mode_request& request,
                                         const std::vector<pc::text_mode>& modes,
                                         pc::text_size terminal) {
    if (request.automatic) {
        return pc::largest_fitting(modes, terminal);
    }
    const pc::text_mode* mode = find(modes, request.size);
    return mode != nullptr ? std::optional<pc::text_mode>(*mode) : std::nullopt;
}

} // namespace b800::term
