/*
 * Checks how PC text attributes become what a terminal displays. A look from look_of keeps its
 * colours as PC numbers, and terminal_colour then turns each into a number for the given depth.
 * The helper shown runs that second step and reads the result back as RGB, so the colour loops
 * compare what a viewer would see rather than raw indices. The remaining tests pin down single
 * conversions, the monochrome rules and the look without colours.
 */
#include "b800/term/colours_internal.h"

#include "b800/pc/vga_colours.h"

#include <gtest/gtest.h>

#include <array>

namespace b800::term {
namespace {

// Indexed by PC colour as 0xRRGGBB: bit 0 adds blue, bit 1 green, bit 2 red and bit 3 intensity.
// Entry 6 is brown, with its green halved to 0x55.
constexpr std::array<std::uint32_t, 16> vga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// The terminal's standard colours in their own order (red, green, yellow, blue …), with a
// palette set to the VGA colours.
constexpr std::array<std::uint32_t, 16> standard = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

// What a 256-colour terminal shows for the PC colours: the nearest entries of its colour
// cube (0, 95, 135, 175, 215, 255) and grey ramp (8, 18 … 238); brown stays brown.
constexpr std::array<std::uint32_t, 16> fixed = {
    0x000000, 0x0000AF, 0x00AF00, 0x00AFAF, 0xAF0000, 0xAF00AF, 0xAF5F00, 0xA8A8A8,
    0x585858, 0x5F5FFF, 0x5FFF5F, 0x5FFFFF, 0xFF5F5F, 0xFF5FFF, 0xFFFF5F, 0xFFFFFF,
};

// The colour a terminal shows for a look's colour: bold brightens the 8 colours, as xterm and
// the Linux console do.
std::uint32_t shown(int pc_colour, bool bold, colour_depth depth) {
    // The numbering depends on the depth: direct gives the RGB value itself, the others an index.
    // The lookups use at(), so an index outside 0 to 15 throws and fails the test.
    const int colour = terminal_colour(pc_colour, depth);
    switch (depth) {
    case colour_depth::direct:
        return static_cast<std::uint32_t>(colour);
    case colour_depth::cube:
        return pc::fixed_colour_rgb(colour);
    case colour_depth::sixteen:
        return standard.at(colour);
    default:
        // With 8 colours, bold is the only way to the bright half: PC yellow 14 is terminal colour
        // 3 plus 8, entry 11, 0xFFFF55.
        return standard.at(colour + (bold ? 8 : 0));
    }
}

// The cube depth is left out because its entries only approximate the VGA values and would not
// compare equal.
TEST(Colours, EveryAttributeShowsItsVgaColours) {
    for (auto depth : {colour_depth::eight, colour_depth::sixteen, colour_depth::direct}) {
        for (int attr = 0; attr < 256; ++attr) {
            const cell_look look = look_of(static_cast<std::uint8_t>(attr), false, depth);
            SCOPED_TRACE(testing::Message()
                         << "attr " << std::hex << attr << " depth " << static_cast<int>(depth));
            EXPECT_EQ(shown(look.fg, look.bold, depth), vga[attr & 0x0F]);
            // Bit 7 means blink here, so the background has three bits: 0x9E is blue (1),
            // blinking. Bold is passed as false since it brightens the foreground only.
            EXPECT_EQ(shown(look.bg, false, depth), vga[(attr >> 4) & 0x07]);
            EXPECT_EQ(look.blink, (attr & 0x80) != 0);
            EXPECT_FALSE(look.underline || look.reverse || look.invisible);
        }
    }
}

TEST(Colours, EightColoursShowABrightBackgroundDark) {
    const cell_look look = look_of(0xC7, false, colour_depth::eight, false);
    // The high digit 0xC is 12; without its intensity bit it is 4, red in PC order. In terminal
    // order red would be 1.
    EXPECT_EQ(look.bg, 4); // light red on a terminal of 8 colours: red
    EXPECT_FALSE(look.blink);
}

TEST(Colours, WithoutBlinkBit7GivesTheBrightBackgrounds) {
    for (auto depth : {colour_depth::sixteen, colour_depth::cube, colour_depth::direct}) {
        for (int attr = 0; attr < 256; ++attr) {
            const cell_look look = look_of(static_cast<std::uint8_t>(attr), false, depth, false);
            SCOPED_TRACE(testing::Message()
                         << "attr " << std::hex << attr << " depth " << static_cast<int>(depth));
            // The expected side also goes through shown, so cube approximations match and only the
            // split of the attribute is tested. Bold can differ between the sides because shown
            // ignores it at these depths.
            EXPECT_EQ(shown(look.fg, look.bold, depth), shown(attr & 0x0F, false, depth));
            EXPECT_EQ(shown(look.bg, false, depth), shown((attr >> 4) & 0x0F, false, depth));
            EXPECT_FALSE(look.blink);
        }
    }
}

TEST(Colours, The256ColourPaletteGivesTheNearestFixedEntries) {
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE(pc);
        const int entry = terminal_colour(pc, colour_depth::cube);
        EXPECT_GE(entry, 16); // never the first 16, which the terminal's theme decides
        EXPECT_EQ(pc::fixed_colour_rgb(entry), fixed[pc]);
        EXPECT_EQ(shown(look_of(static_cast<std::uint8_t>(pc), false, colour_depth::cube).fg, false,
                        colour_depth::cube),
                  fixed[pc]);
    }
    // Brown 0xAF5F00 has cube levels 3, 1 and 0: 16 + 36 * 3 + 6 * 1 + 0 = 130. Light grey is
    // closer to the ramp's 168 than to the cube's 175: 232 + (168 - 8) / 10 = 248.
    EXPECT_EQ(terminal_colour(6, colour_depth::cube), 130);
    EXPECT_EQ(terminal_colour(7, colour_depth::cube), 248);
}

// The two orders swap bits 0 and 2, red and blue, and keep green and intensity: 6 (110) becomes 3
// (011), 14 becomes 11.
TEST(Colours, PcOrderIsNotTerminalOrder) {
    EXPECT_EQ(pc::standard_colour(1), 4);   // blue
    EXPECT_EQ(pc::standard_colour(4), 1);   // red
    EXPECT_EQ(pc::standard_colour(6), 3);   // brown is the terminal's yellow
    EXPECT_EQ(pc::standard_colour(14), 11); // yellow
    EXPECT_EQ(pc::vga_rgb(6), 0xAA5500u);
}

TEST(Colours, MonochromeAttributes) {
    struct case_ {
        std::uint8_t attr;
        bool bold, blink, underline, reverse, invisible;
    };
    // Intensity and blink combine with the other effects, even on an invisible cell (0x88). A
    // background alone does not reverse: 0x17 is plain text, while 0x70 and 0xF0 are reversed.
    const case_ cases[] = {
        {0x07, false, false, false, false, false}, {0x0F, true, false, false, false, false},
        {0x01, false, false, true, false, false},  {0x09, true, false, true, false, false},
        {0x70, false, false, false, true, false},  {0xF0, false, true, false, true, false},
        {0x00, false, false, false, false, true},  {0x88, true, true, false, false, true},
        {0x87, false, true, false, false, false},  {0x17, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const cell_look look = look_of(c.attr, true, colour_depth::sixteen);
        SCOPED_TRACE(testing::Message() << "attr " << std::hex << int{c.attr});
        EXPECT_EQ(look.bold, c.bold);
        EXPECT_EQ(look.blink, c.blink);
        EXPECT_EQ(look.underline, c.underline);
        EXPECT_EQ(look.reverse, c.reverse);
        EXPECT_EQ(look.invisible, c.invisible);
        // A reversed cell keeps 7 on 0 as well; the reverse flag alone carries the swap, so
        // swapping the colours too would cancel it.
        EXPECT_EQ(look.bg, 0);
        // Invisible cells are black on black, whatever the terminal does with the attribute.
        EXPECT_EQ(look.fg, c.invisible ? 0 : c.bold ? 15 : 7);
    }
}

TEST(Colours, WithoutColoursIntensityIsBoldAndBackgroundsInverse) {
    EXPECT_TRUE(look_of(0x0E, false, colour_depth::none).bold);
    EXPECT_FALSE(look_of(0x0E, false, colour_depth::none).reverse);
    // 0x1E differs from 0x0E only in its blue background, which is enough to turn on reverse.
    EXPECT_TRUE(look_of(0x1E, false, colour_depth::none).reverse);
    EXPECT_FALSE(look_of(0x07, false, colour_depth::none).bold);
}

} // namespace
} // namespace b800::term
