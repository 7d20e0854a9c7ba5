/*
 * Checks how a decoded key_press becomes the 16-bit word a PC BIOS returns for a key, scan code in
 * the high byte and character in the low one, and which shift bits go with it. The keys are built
 * directly, so no terminal bytes are involved. bios_code and shift_bits also take a function-key
 * numbering, because one F number stands for different keys on different terminals;
 * function_keys_of picks that numbering from the terminal's name. A code of 0 means that the PC
 * has no such key and the press is dropped.
 */
#include "b800/term/key_translation_internal.h"

#include <gtest/gtest.h>

#include <array>

namespace b800::term {
namespace {

constexpr std::uint8_t shift = mod_shift;
constexpr std::uint8_t alt = mod_alt;
constexpr std::uint8_t ctrl = mod_ctrl;

key_press unicode(char32_t c, std::uint8_t modifiers = 0) {
    return character_key(c, modifiers);
}

// BIOS codes of F1 … F12 alone and with Shift, Ctrl and Alt.
constexpr std::array<std::array<std::uint16_t, 12>, 4> bios_f = {{
    {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400, 0x8500,
     0x8600},
    {0x5400, 0x5500, 0x5600, 0x5700, 0x5800, 0x5900, 0x5A00, 0x5B00, 0x5C00, 0x5D00, 0x8700,
     0x8800},
    {0x5E00, 0x5F00, 0x6000, 0x6100, 0x6200, 0x6300, 0x6400, 0x6500, 0x6600, 0x6700, 0x8900,
     0x8A00},
    {0x6800, 0x6900, 0x6A00, 0x6B00, 0x6C00, 0x6D00, 0x6E00, 0x6F00, 0x7000, 0x7100, 0x8B00,
     0x8C00},
}};
// One row index reads this array, bios_f and xterm_group together, so the order plain, Shift,
// Ctrl, Alt must stay the same in all three.
constexpr std::array<std::uint8_t, 4> row_modifiers = {0, shift, ctrl, alt};
// The group of F13 … F60 that stands for each row (F1 … F12 themselves for row 0).
constexpr std::array<int, 4> xterm_group = {0, 1, 2, 4};

// Each of the 48 codes is reached three ways: by modifiers under xterm, by modifiers under vt220,
// and by a bare xterm number. For n = 5 in row 2 that is Ctrl-F5 twice and then F29 (5 + 12 * 2),
// with 0x6200 wanted each time.
TEST(KeyTranslation, FunctionKeysInBothForms) {
    for (int row = 0; row < 4; ++row) {
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(testing::Message() << "F" << n << " row " << row);
            const std::uint16_t want = bios_f[row][n - 1];
            // Terminals without kf13 … kf63 report the modifiers.
            EXPECT_EQ(bios_code(function_key(n, row_modifiers[row]), function_keys::xterm), want);
            // A modifier given outright is not combined with the vt220 renumbering: F11 with Shift
            // must be 0x8700, the shifted F11.
            EXPECT_EQ(bios_code(function_key(n, row_modifiers[row]), function_keys::vt220), want);
            // xterm and tmux terminfo: F13 … F24 Shift, F25 … F36 Ctrl, F49 … F60 Alt.
            const int numbered = n + 12 * xterm_group[row];
            EXPECT_EQ(bios_code(function_key(numbered), function_keys::xterm), want);
        }
    }
    EXPECT_EQ(bios_code(function_key(17), function_keys::xterm), 0x5800); // Shift-F5
    EXPECT_EQ(bios_code(function_key(49), function_keys::xterm), 0x6800); // Alt-F1
}

TEST(KeyTranslation, KeysWithoutBiosCodesAreDropped) {
    // Ctrl-Shift (F37 … F48), Alt-Shift beyond F60, and function keys past F63.
    for (int n : {37, 42, 48, 61, 63, 64, 0}) {
        // F37 is 1 + 12 * 3, the group that xterm_group skips. 0 and 64 lie just outside F1 … F63
        // and must give 0 as well.
        EXPECT_EQ(bios_code(function_key(n), function_keys::xterm), 0) << "F" << n;
    }
    // Two modifiers held together must give 0, not fall back to the code that either of them has
    // alone.
    EXPECT_EQ(bios_code(function_key(5, ctrl | shift), function_keys::xterm), 0);
    EXPECT_EQ(bios_code(function_key(5, ctrl | alt), function_keys::xterm), 0);
    EXPECT_EQ(bios_code(unicode(0x20AC), function_keys::xterm), 0); // €
    EXPECT_EQ(bios_code(unicode('a', ctrl | alt), function_keys::xterm), 0);
    // Alt must not be lost when a character has no Alt code: the answer is 0, not a plain
    // semicolon.
    EXPECT_EQ(bios_code(unicode(';', alt), function_keys::xterm), 0);
    EXPECT_EQ(bios_code(named(named_key::kp5, ctrl), function_keys::xterm), 0);
    // Values no decoder gives: a name past the last, a function key past any terminal's.
    EXPECT_EQ(
        bios_code(key_press{key_press::kind::named, named_key_count, 0}, function_keys::xterm), 0);
    EXPECT_EQ(bios_code(function_key(1000), function_keys::xterm), 0);
}

TEST(KeyTranslation, Vt220ShiftedFunctionKeys) {
    // Shift-F1 … F10 arrive as F11 … F20; F11 and F12 are the unshifted keys.
    const std::pair<int, std::uint16_t> cases[] = {
        {11, 0x8500}, {12, 0x8600}, {13, 0x5600}, {14, 0x5700}, {15, 0x5800},
        {16, 0x5900}, {17, 0x5A00}, {18, 0x5B00}, {19, 0x5C00}, {20, 0x5D00},
    };
    // From F13 on, the number less 10 is the shifted key: F13 is Shift-F3, 0x5600. So F17 is
    // Shift-F7 here, 0x5A00, while xterm's numbering makes it Shift-F5, 0x5800.
    for (const auto& [n, code] : cases) {
        EXPECT_EQ(bios_code(function_key(n), function_keys::vt220), code) << "F" << n;
    }
    // The xterm numbering would make this Ctrl-F1, 0x5E00; the vt220 one has no key for it.
    EXPECT_EQ(bios_code(function_key(25), function_keys::vt220), 0);
}

TEST(KeyTranslation, NamedKeys) {
    struct case_ {
        key_press key;
        std::uint16_t code;
    };
    // Different presses may share a code: keypad Enter equals Enter, Ctrl-H equals Backspace, and
    // Shift-Up equals Up because Shift does not change it. Keypad 7 has the scan code of Home,
    // 47h, with the character '7', 37h, in the low byte.
    const case_ cases[] = {
        {named(named_key::escape), 0x011B},
        {named(named_key::backspace), 0x0E08},
        {unicode('h', ctrl), 0x0E08}, // 08h
        {named(named_key::tab), 0x0F09},
        {named(named_key::tab, shift), 0x0F00},
        {named(named_key::enter), 0x1C0D},
        {named(named_key::kp_enter), 0x1C0D},
        {named(named_key::insert), 0x5200},
        {named(named_key::del), 0x5300},
        {named(named_key::home), 0x4700},
        {named(named_key::end), 0x4F00},
        {named(named_key::page_up), 0x4900},
        {named(named_key::page_down), 0x5100},
        {named(named_key::up), 0x4800},
        {named(named_key::down), 0x5000},
        {named(named_key::left), 0x4B00},
        {named(named_key::right), 0x4D00},
        {named(named_key::up, shift), 0x4800},
        {named(named_key::left, ctrl), 0x7300},
        {named(named_key::right, ctrl), 0x7400},
        {named(named_key::home, ctrl), 0x7700},
        {named(named_key::kp7), 0x4737},
        {named(named_key::up, ctrl | alt), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bios_code(c.key, function_keys::xterm), c.code)
            << "kind " << static_cast<int>(c.key.type) << " code " << c.key.code << " mods "
            << static_cast<int>(c.key.modifiers);
    }
}

TEST(KeyTranslation, CharactersAndTheirScanCodes) {
    struct case_ {
        key_press key;
        std::uint16_t code;
    };
    // Case changes the low byte alone: 'a' is 0x1E61 and 'A' is 0x1E41. Ctrl keeps the scan code
    // and the low five bits of the letter, so 'c' (63h) becomes 0x2E03. Alt clears the low byte,
    // and the digit row then has scan codes of its own: Alt-1 is 0x7800, not 0x0200.
    const case_ cases[] = {
        {unicode('a'), 0x1E61},
        {unicode('A'), 0x1E41},
        {unicode('1'), 0x0231},
        {unicode(' '), 0x3920},
        {unicode('~'), 0x297E},
        {unicode('z'), 0x2C7A},
        {unicode('/'), 0x352F},
        {unicode('Y'), 0x1559},
        {unicode('n'), 0x316E},
        // Ctrl-letters as the BIOS gives them
        {unicode('c', ctrl), 0x2E03},
        {unicode('a', ctrl), 0x1E01},
        {unicode('z', ctrl), 0x2C1A},
        {unicode('j', ctrl), 0x240A},
        {unicode('C', ctrl | shift), 0x2E03},
        {unicode(' ', ctrl), 0x3920}, // the terminal's 00h
        // Alt-letters: the scan code alone
        {unicode('q', alt), 0x1000},
        {unicode('w', alt), 0x1100},
        {unicode('e', alt), 0x1200},
        {unicode('a', alt), 0x1E00},
        {unicode('d', alt), 0x2000},
        {unicode('z', alt), 0x2C00},
        {unicode('x', alt), 0x2D00},
        {unicode('c', alt), 0x2E00},
        {unicode('Q', alt), 0x1000},
        {unicode('1', alt), 0x7800},
        {unicode('0', alt), 0x8100},
        {unicode('=', alt), 0x8300},
        // Unicode that code page 437 holds: its byte, scan code 0
        {unicode(0xE9), 0x0082},
        {unicode(0x2502), 0x00B3},
        {unicode(0x263A), 0x0001},
        {unicode(0xA0), 0x00FF},
        {unicode(0x2302), 0x007F},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bios_code(c.key, function_keys::xterm), c.code)
            << "codepoint " << std::hex << c.key.code << " mods "
            << static_cast<int>(c.key.modifiers);
    }
}

// The bits are 0x02 for Shift, 0x04 for Ctrl and 0x08 for Alt. They must come from the key's
// number too, since F29 under xterm carries no modifiers and still means Ctrl-F5.
TEST(KeyTranslation, ShiftBits) {
    const auto xterm = function_keys::xterm;
    EXPECT_EQ(shift_bits(unicode('a'), xterm), 0);
    EXPECT_EQ(shift_bits(function_key(5, shift), xterm), 0x02);
    EXPECT_EQ(shift_bits(function_key(17), xterm), 0x02);
    EXPECT_EQ(shift_bits(function_key(29), xterm), 0x04);
    EXPECT_EQ(shift_bits(function_key(53), xterm), 0x08);
    EXPECT_EQ(shift_bits(function_key(15), function_keys::vt220), 0x02);
    EXPECT_EQ(shift_bits(unicode('c', ctrl), xterm), 0x04);
    EXPECT_EQ(shift_bits(unicode('q', alt | shift), xterm), 0x0A);
}

// A suffix after the terminal's name must not change the answer, and a name that is not
// recognised, the empty one included, gives xterm.
TEST(KeyTranslation, FunctionKeyNumberingByTerminal) {
    EXPECT_EQ(function_keys_of("linux"), function_keys::vt220);
    for (const char* term : {"linux-16color", "rxvt-unicode-256color", "putty", "putty-256color"}) {
        EXPECT_EQ(function_keys_of(term), function_keys::vt220) << term;
    }
    for (const char* term : {"xterm", "xterm-256color", "tmux-256color", "screen", ""}) {
        EXPECT_EQ(function_keys_of(term), function_keys::xterm) << term;
    }
    // getenv returns null for an unset variable, so a null name must be accepted like an empty
    // one.
    EXPECT_EQ(function_keys_of(nullptr), function_keys::xterm);
}

} // namespace
} // namespace b800::term
