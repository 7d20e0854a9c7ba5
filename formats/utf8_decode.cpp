/*
 * Takes the length of a character and the smallest value allowed for it from the lead byte, then
 * adds six bits from each continuation byte: E2h 82h ACh gives 2, 82h, 20ACh. The caller must pass
 * an offset inside the text.
 */
#include "formats/utf8_decode.h"

namespace b800::formats {

std::size_t decode_utf8(std::span<const std::uint8_t> text, std::size_t at, char32_t& ch) {
    const std::uint8_t lead = text[at];
    if (lead < 0x80) {
        ch = lead;
        return at + 1;
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        ch = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        ch = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        ch = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = text[at + i];
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        ch = ch << 6 | (next & 0x3F);
    }
    // C0h 80h would decode to 0, below the 80h that two bytes must reach.
    if (ch < smallest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        return 0;
    }
    return at + length;
}

} // namespace b800::formats
