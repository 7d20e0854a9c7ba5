/*
 * Checks how a decoded libtermkey key becomes a 16-bit BIOS key code and a set of shift flags,
 * with no terminal involved. Small builders make a TermKeyKey for a case and hand it to bios_code
 * or shift_bits together with a function-key numbering, xterm or Linux console, which decides what
 * an unmodified F13 or higher stands for. A code holds the scan code in its high byte and the
 * character in its low byte, and 0 means the key is dropped. The last part feeds raw bytes through
 * libtermkey instead, so that odd sequences and unset fields reach the same two functions. The
 * tests share nothing but constants, so their order does not matter.
 */
#include "b800/term/key_translation_internal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace b800::term {
namespace {

constexpr int shift = TERMKEY_KEYMOD_SHIFT;
constexpr int alt = TERMKEY_KEYMOD_ALT;
constexpr int ctrl = TERMKEY_KEYMOD_CTRL;

// The member of the code union that is set must match the type, here number; the braces zero the
// rest, so a case depends on nothing but its arguments.
TermKeyKey function_key(int number, int modifiers = 0) {
    TermKeyKey key{};
    key.type = TERMKEY_TYPE_FUNCTION;
    key.code.number = number;
    key.modifiers = modifiers;
    return key;
}
TermKeyKey named(TermKeySym sym, int modifiers = 0) {
    TermKeyKey key{};
    key.type = TERMKEY_TYPE_KEYSYM;
    key.code.sym = sym;
    key.modifiers = modifiers;
    return key;
}
// Sets the codepoint but leaves the key's utf8 text zero, so an expected code can come only from
// the codepoint.
TermKeyKey unicode(long codepoint, int modifiers = 0) {
    TermKeyKey key{};
    key.type = TERMKEY_TYPE_UNICODE;
    key.code.codepoint = codepoint;
    key.modifiers = modifiers;
    return key;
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
// Runs parallel to the rows of bios_f and to xterm_group: plain, Shift, Ctrl, Alt. Reordering one
// of the three means reordering all of them.
constexpr std::array<int, 4> row_modifiers = {0, shift, ctrl, alt};
// The group of F13 … F60 that stands for each row (F1 … F12 themselves for row 0).
constexpr std::array<int, 4> xterm_group = {0, 1, 2, 4};

// Reaches each table entry by both routes, a modifier on F1 … F12 and a plain higher number. For
// row 2 and n = 5 these are Ctrl with F5 and F(5 + 12 * 2) = F29, and both must give 0x6200. Group
// 3 is absent from xterm_group because F37 … F48 have no code.
TEST(KeyTranslation, FunctionKeysInBothForms) {
    for (int row = 0; row < 4; ++row) {
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(testing::Message() << "F" << n << " row " << row);
            const std::uint16_t want = bios_f[row][n - 1];
            // Terminals without kf13 … kf63 report the modifiers.
            EXPECT_EQ(bios_code(function_key(n, row_modifiers[row]), function_keys::xterm), want);
            // A reported modifier means the same in both numberings: F11 with Shift is 0x8700 here
            // too, although a plain F11 to F20 is read differently.
            EXPECT_EQ(bios_code(function_key(n, row_modifiers[row]), function_keys::linux_console),
                      want);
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
        EXPECT_EQ(bios_code(function_key(n), function_keys::xterm), 0) << "F" << n;
    }
    // Function keys have codes for one modifier at a time; a pair is dropped rather than reduced
    // to one of its two.
    EXPECT_EQ(bios_code(function_key(5, ctrl | shift), function_keys::xterm), 0);
    EXPECT_EQ(bios_code(function_key(5, ctrl | alt), function_keys::xterm), 0);
    EXPECT_EQ(bios_code(unicode(0x20AC), function_keys::xterm), 0); // €
    EXPECT_EQ(bios_code(unicode('a', ctrl | alt), function_keys::xterm), 0);
    // Alt gives a code to letters, digits and a few signs such as '='; a semicolon has none, and
    // must not fall back to its plain character.
    EXPECT_EQ(bios_code(unicode(';', alt), function_keys::xterm), 0);
    EXPECT_EQ(bios_code(named(TERMKEY_SYM_HELP), function_keys::xterm), 0);
    TermKeyKey mouse{};
    mouse.type = TERMKEY_TYPE_MOUSE;
    EXPECT_EQ(bios_code(mouse, function_keys::xterm), 0);
}

// The same number differs by terminal: F15 is Shift-F5, 0x5800, here, but Shift-F3, 0x5600, in the
// xterm numbering, where it is 3 + 12.
TEST(KeyTranslation, LinuxConsoleShiftedFunctionKeys) {
    // Shift-F1 … F10 arrive as F11 … F20; F11 and F12 are the unshifted keys.
    const std::pair<int, std::uint16_t> cases[] = {
        {11, 0x8500}, {12, 0x8600}, {13, 0x5600}, {14, 0x5700}, {15, 0x5800},
        {16, 0x5900}, {17, 0x5A00}, {18, 0x5B00}, {19, 0x5C00}, {20, 0x5D00},
    };
    for (const auto& [n, code] : cases) {
        EXPECT_EQ(bios_code(function_key(n), function_keys::linux_console), code) << "F" << n;
    }
    // Above F20 this numbering has no meaning for F25, which xterm would read as Ctrl-F1.
    EXPECT_EQ(bios_code(function_key(25), function_keys::linux_console), 0);
}

TEST(KeyTranslation, NamedKeys) {
    struct case_ {
        TermKeyKey key;
        std::uint16_t code;
    };
    // Several symbols share one code because terminals name the same key differently, as with Home
    // and Find. Shift on an arrow is ignored, while Ctrl selects another scan code. Keypad 7 keeps
    // the scan code of Home, 47h, but adds the character '7', 37h, hence 0x4737.
    const case_ cases[] = {
        {named(TERMKEY_SYM_ESCAPE), 0x011B},
        {named(TERMKEY_SYM_BACKSPACE), 0x0E08},
        {named(TERMKEY_SYM_DEL), 0x0E08},
        {unicode('h', ctrl), 0x0E08}, // 08h
        {named(TERMKEY_SYM_TAB), 0x0F09},
        {named(TERMKEY_SYM_TAB, shift), 0x0F00},
        {named(TERMKEY_SYM_ENTER), 0x1C0D},
        {named(TERMKEY_SYM_KPENTER), 0x1C0D},
        {named(TERMKEY_SYM_INSERT), 0x5200},
        {named(TERMKEY_SYM_DELETE), 0x5300},
        {named(TERMKEY_SYM_HOME), 0x4700},
        {named(TERMKEY_SYM_FIND), 0x4700},
        {named(TERMKEY_SYM_END), 0x4F00},
        {named(TERMKEY_SYM_SELECT), 0x4F00},
        {named(TERMKEY_SYM_PAGEUP), 0x4900},
        {named(TERMKEY_SYM_PAGEDOWN), 0x5100},
        {named(TERMKEY_SYM_UP), 0x4800},
        {named(TERMKEY_SYM_DOWN), 0x5000},
        {named(TERMKEY_SYM_LEFT), 0x4B00},
        {named(TERMKEY_SYM_RIGHT), 0x4D00},
        {named(TERMKEY_SYM_UP, shift), 0x4800},
        {named(TERMKEY_SYM_LEFT, ctrl), 0x7300},
        {named(TERMKEY_SYM_RIGHT, ctrl), 0x7400},
        {named(TERMKEY_SYM_HOME, ctrl), 0x7700},
        {named(TERMKEY_SYM_SPACE), 0x3920},
        {named(TERMKEY_SYM_KP7), 0x4737},
        {named(TERMKEY_SYM_UP, ctrl | alt), 0},
        {named(TERMKEY_SYM_SUSPEND), 0x2C1A}, // Ctrl-Z, in the Linux console's description
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bios_code(c.key, function_keys::xterm), c.code)
            << "type " << c.key.type << " sym " << c.key.code.sym << " mods " << c.key.modifiers;
    }
}

TEST(KeyTranslation, CharactersAndTheirScanCodes) {
    struct case_ {
        TermKeyKey key;
        std::uint16_t code;
    };
    // Case changes the low byte only: 'a' and 'A' both have scan code 1Eh. Ctrl keeps the scan
    // code and reduces the letter to its low five bits, so 'j', 6Ah, becomes 0Ah and the code
    // 0x240A. Shift added to Ctrl makes no difference for a letter, unlike for a function key. The
    // Alt digits have scan codes of their own, from 78h for '1' to 81h for '0'.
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
            << "codepoint " << std::hex << c.key.code.codepoint << " mods " << c.key.modifiers;
    }
}

// Shift is 0x02, Ctrl 0x04 and Alt 0x08, and they add up: Alt with Shift gives 0x0A. Modifiers
// hidden in a key number count as well, so F29 = 5 + 24 reports Ctrl and F53 = 5 + 48 reports Alt.
// The suspend symbol stands for Ctrl-Z and reports Ctrl without carrying a modifier.
TEST(KeyTranslation, ShiftBits) {
    const auto xterm = function_keys::xterm;
    EXPECT_EQ(shift_bits(unicode('a'), xterm), 0);
    EXPECT_EQ(shift_bits(function_key(5, shift), xterm), 0x02);
    EXPECT_EQ(shift_bits(function_key(17), xterm), 0x02);
    EXPECT_EQ(shift_bits(function_key(29), xterm), 0x04);
    EXPECT_EQ(shift_bits(function_key(53), xterm), 0x08);
    EXPECT_EQ(shift_bits(function_key(15), function_keys::linux_console), 0x02);
    EXPECT_EQ(shift_bits(unicode('c', ctrl), xterm), 0x04);
    EXPECT_EQ(shift_bits(unicode('q', alt | shift), xterm), 0x0A);
    EXPECT_EQ(shift_bits(named(TERMKEY_SYM_SUSPEND), function_keys::linux_console), 0x04);
}

// Names that extend "linux" with a suffix count as the console; other names, the empty one and a
// null pointer, as getenv returns for an unset TERM, get the xterm numbering.
TEST(KeyTranslation, FunctionKeyNumberingByTerminal) {
    EXPECT_EQ(function_keys_of("linux"), function_keys::linux_console);
    EXPECT_EQ(function_keys_of("linux-16color"), function_keys::linux_console);
    for (const char* term : {"xterm", "xterm-256color", "tmux-256color", "screen", ""}) {
        EXPECT_EQ(function_keys_of(term), function_keys::xterm) << term;
    }
    EXPECT_EQ(function_keys_of(nullptr), function_keys::xterm);
}

} // namespace
} // namespace b800::term

namespace b800::term {
namespace {

// Keys exactly as libtermkey decodes raw bytes. The key is filled with a byte pattern first, so
// what libtermkey leaves unset is not zero, as on the reader's stack.
std::vector<TermKeyKey> decoded(const std::string& bytes) {
    // An abstract instance has no file descriptor: it takes its key descriptions from the named
    // terminal and its input from pushed bytes alone.
    TermKey* tk = termkey_new_abstract("xterm", TERMKEY_FLAG_UTF8);
    termkey_push_bytes(tk, bytes.data(), bytes.size());
    std::vector<TermKeyKey> keys;
    TermKeyKey key;
    std::memset(&key, 0xAB, sizeof key);
    // The forced read turns an unfinished sequence into keys instead of asking for more input, so
    // the loop drains the whole buffer.
    while (termkey_getkey_force(tk, &key) == TERMKEY_RES_KEY) {
        keys.push_back(key);
        // A second pattern, different from the first, also keeps fields of the previous key from
        // showing through in the next one.
        std::memset(&key, 0x61, sizeof key);
    }
    termkey_destroy(tk);
    return keys;
}

TEST(KeyTranslation, SequencesWithoutAPcKeyGiveNoCodeAndNoUndefinedValue) {
    for (const char* bytes : {"\x1b[<4D", "\x1b[?5D", "\x1b[;5u", "\x1b[>1;2c", "\x1b[999~"}) {
        const std::vector<TermKeyKey> keys = decoded(bytes);
        // Without this an input that decodes to nothing would pass, since the loop below would
        // have no key to check. The + 1 leaves Esc out of the message.
        ASSERT_FALSE(keys.empty()) << bytes + 1;
        for (const TermKeyKey& key : keys) {
            EXPECT_EQ(bios_code(key, function_keys::xterm), 0) << bytes + 1;
            shift_bits(key, function_keys::xterm); // must not read an invalid enumeration
        }
    }
    // The type is no known enumerator, yet the modifiers hold the bits of Shift, Alt and Ctrl.
    // Getting 0 from shift_bits therefore needs the type to be checked before the modifiers are
    // used.
    TermKeyKey garbage;
    std::memset(&garbage, 0x7F, sizeof garbage);
    EXPECT_EQ(bios_code(garbage, function_keys::xterm), 0);
    EXPECT_EQ(shift_bits(garbage, function_keys::xterm), 0);
    TermKeyKey bad_sym = named(TERMKEY_SYM_UP);
    const int beyond = TERMKEY_N_SYMS + 5;
    // Copies the bytes because the number lies outside the enumeration. The type still says
    // KEYSYM, so only a range check on the symbol itself can reject this key before it serves as a
    // table index or a case.
    std::memcpy(&bad_sym.code.sym, &beyond, sizeof beyond);
    EXPECT_EQ(bios_code(bad_sym, function_keys::xterm), 0);
}

} // namespace
} // namespace b800::term
