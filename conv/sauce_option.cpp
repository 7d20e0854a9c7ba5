/*
 * Converts a value from the command line to code page 437 character by character, storing it once
 * the whole text has proved valid and short enough.
 */
#include "conv/sauce_option.h"

#include <cstdint>
#include <span>

#include "b800/pc/code_page.h"
#include "formats/utf8_decode.h"

namespace b800::conv {

bool sauce_field_of(const std::string& text, std::size_t length, std::string& field,
                    std::string& error) {
    const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size()};
    std::string cp437;
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t ch = 0;
        const std::size_t next = formats::decode_utf8(bytes, at, ch);
        if (next == 0) {
            error = "not UTF-8 text";
            return false;
        }
        const int byte = pc::cp437_of(ch);
        cp437 += byte < 0 ? '?' : static_cast<char>(byte);
        at = next;
    }
    // Counted after conversion, at one byte a character: 35 times "é" is 70 bytes of UTF-8 but
    // fits a length of 35.
    if (cp437.size() > length) {
        error = "at most " + std::to_string(length) + " characters";
        return false;
    }
    field = cp437;
    return true;
}

} // namespace b800::conv
