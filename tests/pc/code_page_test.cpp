/*
 * Checks the translation between bytes of code page 437 and Unicode in both directions, and the
 * UTF-8 encoder beside it. unicode_of and cp437_of must be inverses for bytes 1 to 255, while
 * glyph_of gives the picture a byte stands for, control codes included.
 */
#include "b800/pc/code_page.h"

#include <string>

#include <gtest/gtest.h>

namespace b800::pc {
namespace {

TEST(Cp437, EveryByteRoundTripsExceptNul) {
    EXPECT_EQ(cp437_of(unicode_of(0)), -1);
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t ch = unicode_of(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(cp437_of(ch), byte) << std::hex << byte;
    }
}

TEST(Cp437, KnownGlyphs) {
    struct case_ {
        std::uint8_t byte;
        char32_t glyph;
    };
    const case_ cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x02, U'☻'}, {0x07, U'•'}, {0x0D, U'♪'}, {0x1F, U'▼'},
        {0x20, U' '}, {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0xA9, U'⌐'},
        {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xDA, U'┌'}, {0xD9, U'┘'}, {0xDB, U'█'},
        {0xE1, U'ß'}, {0xE6, U'µ'}, {0xFE, U'■'}, {0xFF, U' '},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyph_of(c.byte), c.glyph) << std::hex << int{c.byte};
    }
    // 0x20 already maps to the plain space, so 0xFF needs a code point of its own or it could not
    // round-trip.
    EXPECT_EQ(unicode_of(0xFF), U'\u00A0');
}

TEST(Cp437, CharactersOutsideTheCodePage) {
    for (char32_t ch : {U'€', U'ẞ', U'\u0000', U'\U0001F600', U'ǅ'}) {
        EXPECT_EQ(cp437_of(ch), -1) << static_cast<unsigned>(ch);
    }
}

TEST(Cp437, Utf8OfOneToFourBytes) {
    const struct {
        char32_t ch;
        const char* utf8;
    } cases[] = {{U'A', "A"},
                 {U'\u00E9', "\xC3\xA9"},
                 {U'\u2591', "\xE2\x96\x91"},
                 {U'\U0001F600', "\xF0\x9F\x98\x80"}};
    for (const auto& c : cases) {
        // Starting from x shows that the encoder appends and does not overwrite.
        std::string text = "x";
        append_utf8(text, c.ch);
        EXPECT_EQ(text, std::string("x") + c.utf8);
    }
}

} // namespace
} // namespace b800::pc
