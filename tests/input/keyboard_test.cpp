// Reading keys as key codes through getch and through the BIOS.
#include "b800/input/keyboard.h"

#include <gtest/gtest.h>

#include "b800/input/keys.h"
#include "b800/pc/machine.h"
#include "support/headless.h"

namespace b800 {
namespace {

using Keyboard = test::headless;

// The low byte of a code is the character and the high byte the scan code; a low byte of 0 marks
// an extended key.
struct key_case {
    const char* name;
    std::uint16_t code;
};
// Plain keys, extended keys, and a character from 80h up (Alt-keypad 179) that a signed
// comparison would take for an extended key.
constexpr key_case keys_under_test[] = {
    {"Enter", keys::enter},
    {"Esc", keys::esc},
    {"a", 0x1E61},
    {"F3", keys::f3},
    {"Up", keys::up},
    {"Alt-Q", keys::alt_q},
    {"Shift-Tab", keys::shift_tab},
    {"B3h", 0x00B3},
};

TEST_F(Keyboard, ScanKeyGivesTheWholeCodeAndItsCharacter) {
    for (const auto& k : keys_under_test) {
        // Home waits as a second key, so a read that took two keys would leave 0 in the queue
        // instead of 1.
        test::queue_keys({k.code, keys::home});
        char ch = 'x';
        // Set in all bits, so a read that stored just the low 16 would fail the comparison.
        unsigned int code = 0xFFFFFFFF;
        scan_key(&ch, &code);
        EXPECT_EQ(code, k.code) << k.name;
        // Plain char may be signed, and B3h would then compare as a negative number without the
        // cast.
        EXPECT_EQ(static_cast<unsigned char>(ch), k.code & 0xFF) << k.name;
        EXPECT_EQ(test::keys_left(), 1u) << k.name << ": exactly one key consumed";
        // Drops the Home that is left over, or the next round would read it first.
        pc::current().key_buffer.clear();
    }
}

TEST_F(Keyboard, ReadKeyCodeReturnsTheWholeCode) {
    for (const auto& k : keys_under_test) {
        test::queue_keys({k.code, keys::home});
        EXPECT_EQ(read_key_code(), k.code) << k.name;
        EXPECT_EQ(test::keys_left(), 1u) << k.name << ": exactly one key consumed";
        pc::current().key_buffer.clear();
    }
}

TEST_F(Keyboard, GetKeyTakesBothHalvesOfAnExtendedKey) {
    for (const auto& k : keys_under_test) {
        test::queue_keys({k.code, keys::home});
        const bool extended = (k.code & 0xFF) == 0;
        char ch = 'x';
        char ext = 0x55; // as the caller left it
        get_key(&ch, &ext);
        EXPECT_EQ(static_cast<unsigned char>(ch), k.code & 0xFF) << k.name;
        // Up gives character 0 and scan code 48h. A plain key leaves the second variable alone, so
        // 0x55 must still be there, for B3h too.
        EXPECT_EQ(static_cast<unsigned char>(ext), extended ? k.code >> 8 : 0x55) << k.name;
        EXPECT_EQ(test::keys_left(), 1u) << k.name << ": exactly one key consumed";
        pc::current().key_buffer.clear();
    }
}

// Splits the codes without reading a key: 0x1E61 holds 61h, the a, in its low byte.
TEST(KeyHalves, MatchWhatGetKeyReports) {
    EXPECT_EQ(keys::char_of(keys::enter), '\r');
    EXPECT_EQ(keys::char_of(keys::esc), '\x1B');
    EXPECT_EQ(keys::char_of(0x1E61), 'a');
    EXPECT_EQ(keys::scan_of(keys::up), 0x48);
    EXPECT_EQ(keys::scan_of(keys::down), 0x50);
    EXPECT_EQ(keys::scan_of(keys::pgup), 0x49);
    EXPECT_EQ(keys::scan_of(keys::pgdn), 0x51);
    EXPECT_EQ(keys::scan_of(keys::left), 0x4B);
    EXPECT_EQ(keys::scan_of(keys::right), 0x4D);
}

TEST_F(Keyboard, ScanXkeyAddsTheShiftFlags) {
    struct flags_case {
        std::uint8_t flags;
        std::uint16_t code;
        std::uint8_t expected;
    };
    // The last row expects the flags as they are after the key: 0x40 with the Insert bit 0x80
    // added is 0xC0.
    const flags_case cases[] = {
        {0x40, 0x1E41, 0x40}, // Caps Lock on: bit 6
        {0x00, 0x1E61, 0x00},
        {0x03, 0x1E41, 0x03},    // both Shift keys down
        {0x40, keys::ins, 0xC0}, // Ins toggles the Insert bit 7 as it is pressed
    };
    for (const auto& c : cases) {
        // Each case needs a new machine, because the Insert bit would otherwise carry over into
        // the next.
        test::fresh_machine();
        pc::current().shift_flags = c.flags;
        test::queue_keys({c.code});
        char ch = 'x';
        unsigned int code = 0;
        char extended = 0;
        scan_xkey(&ch, &code, &extended);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(static_cast<unsigned char>(ch), c.code & 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(extended), c.expected) << std::hex << c.code;
    }
}

// The queue is empty, and the test machine throws where a read would have to wait; a read that
// made up a result would return without the exception.
TEST_F(Keyboard, ReadsWaitForAKey) {
    char ch = 0;
    char ext = 0;
    unsigned int code = 0;
    EXPECT_THROW(get_key(&ch, &ext), std::runtime_error);
    EXPECT_THROW(scan_key(&ch, &code), std::runtime_error);
    EXPECT_THROW(scan_xkey(&ch, &code, &ext), std::runtime_error);
    EXPECT_THROW(read_key_code(), std::runtime_error);
}

} // namespace
} // namespace b800
