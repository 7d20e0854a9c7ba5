// BIOS keyboard service INT 16h, the console's getch / ungetch, and the US key map.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "b800/pc/bios.h"
#include "b800/pc/console.h"
#include "b800/pc/keymap.h"
#include "b800/pc/machine.h"
#include "support/headless.h"

namespace b800 {
namespace {

// Runs one INT 16h function and returns the registers. For a key, the high byte of ax is the scan
// code and the low byte the character: 0x1E61 is scan code 1Eh with 'a'.
registers call16(std::uint8_t function) {
    registers r;
    r.set_ah(function);
    int16(r);
    return r;
}

using CoreKeyboard = test::headless;

TEST_F(CoreKeyboard, BiosReadsPeeksAndReportsShiftFlags) {
    test::queue_keys({0x1E61, 0x3D00});
    EXPECT_EQ(call16(0x01).ax, 0x1E61); // peeking leaves the key queued
    EXPECT_EQ(test::keys_left(), 2u);
    EXPECT_EQ(call16(0x00).ax, 0x1E61);
    EXPECT_EQ(call16(0x00).ax, 0x3D00);
    // With the buffer empty, peeking returns 0 in ax instead of waiting.
    EXPECT_EQ(call16(0x01).ax, 0);

    pc::current().shift_flags = 0x43;
    const auto r = call16(0x02);
    EXPECT_EQ(r.al(), 0x43);
    EXPECT_EQ(test::keys_left(), 0u);
}

TEST_F(CoreKeyboard, InsToggleTheInsertFlagOnly) {
    auto& m = pc::current();
    m.shift_flags = 0x40;
    // The flag flips when the key is pushed, not when it is read: no key is read here, yet 0x40
    // becomes 0xC0 and then 0x40 again, as bit 0x80 toggles.
    pc::push_key(0x5200);
    EXPECT_EQ(call16(0x02).al(), 0xC0);
    pc::push_key(0x5200);
    EXPECT_EQ(call16(0x02).al(), 0x40);
    pc::push_key(0x5230); // keypad 0 with Num Lock is not Ins
    EXPECT_EQ(call16(0x02).al(), 0x40);
    // Function 02h takes nothing from the buffer, so the three pushed keys are still queued.
    EXPECT_EQ(test::keys_left(), 3u);
}

TEST_F(CoreKeyboard, GetchGivesExtendedKeysInTwoParts) {
    test::queue_keys({0x3D00, 0x1E61, 0x1C0D, 0x4800});
    // A key whose character byte is 0 takes two calls: 0x3D00 gives 0 and then its scan code 0x3D.
    // A key with a character, such as 0x1E61, gives that character alone and its scan code is
    // lost.
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 0x3D);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0x0D);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 0x48);
    EXPECT_EQ(test::keys_left(), 0u);
}

TEST_F(CoreKeyboard, UngetchPushesBackOneCharacter) {
    test::queue_keys({0x1E61});
    EXPECT_EQ(ungetch('y'), 'y');
    // The refused character must not replace the one held: the next getch still gives 'y', and the
    // queued 'a' comes after it.
    EXPECT_EQ(ungetch('n'), -1); // only one character of push-back
    EXPECT_EQ(getch(), 'y');
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(ungetch(0xB3), 0xB3);
    EXPECT_EQ(getch(), 0xB3); // comes back as an unsigned byte
}

TEST_F(CoreKeyboard, BiosAndGetchShareOneBuffer) {
    test::type_text("ab");
    EXPECT_EQ(getch(), 'a');
    // getch consumed the whole first key, so the BIOS call finds 'b', which is scan code 30h and
    // character 62h.
    EXPECT_EQ(call16(0x00).ax, 0x3062);
}

TEST_F(CoreKeyboard, WaitingWithNoKeyQueuedThrowsNamingTheWait) {
    const auto message_of = [](auto read) {
        try {
            read();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        // Contains neither text searched for below, so a read that fails to throw makes the
        // expectation fail.
        return std::string("no exception");
    };
    EXPECT_NE(message_of([] { getch(); }).find("getch"), std::string::npos);
    EXPECT_NE(message_of([] { call16(0x00); }).find("INT 16h"), std::string::npos);
    // Peeking and the shift flags never wait.
    EXPECT_NO_THROW(call16(0x01));
    EXPECT_NO_THROW(call16(0x02));
}

TEST_F(CoreKeyboard, KeyWaitHookSuppliesKeysOnDemand) {
    auto& m = pc::current();
    std::string waits;
    // The hook receives the name of the waiting call and pushes one Esc key, which that same call
    // then returns.
    m.key_wait = [&waits](const char* wait) {
        waits += wait;
        waits += ';';
        pc::push_key(0x011B);
    };
    EXPECT_EQ(call16(0x00).ax, 0x011B);
    EXPECT_EQ(getch(), 0x1B);
    // One entry per read shows that the hook ran once for each empty buffer, and in which order.
    EXPECT_EQ(waits, "INT 16h function 00h;getch;");
}

TEST_F(CoreKeyboard, KeySourceServesTheCurrentAndEveryLaterMachine) {
    // The key source outlives the machine, so it has to be removed however the test ends.
    // Otherwise later tests would call a lambda that refers to this test's dead counter.
    struct source_reset {
        ~source_reset() { pc::set_key_source({}); }
    } reset;
    int waits = 0;
    pc::set_key_source([&waits](const char*) {
        ++waits;
        pc::push_key(0x1E61);
    });
    EXPECT_EQ(call16(0x00).ax, 0x1E61);
    // A new machine starts with no keys of its own, so the next read must get its key from the
    // source set before.
    pc::start({pc::adapter_kind::mda, 7, false, {}});
    EXPECT_EQ(call16(0x00).ax, 0x1E61);
    EXPECT_EQ(waits, 2);
    // Without a source the headless default is back, on this machine and the next.
    pc::set_key_source({});
    EXPECT_THROW(call16(0x00), std::runtime_error);
    pc::start();
    EXPECT_THROW(call16(0x00), std::runtime_error);
    // Neither of the two throwing reads reached the removed source.
    EXPECT_EQ(waits, 2);
}

TEST(CoreKeymap, UsKeyboardCodes) {
    struct key_case {
        char ch;
        std::uint16_t code;
    };
    // Shift changes just the low byte: 'a' and 'A' share scan code 1Eh. Control characters use the
    // key of their letter, so 0x03 has the scan code of C, but Enter, Esc, Backspace and Tab give
    // the codes of their own keys. '\n' is Enter's scan code 1Ch with character 0Ah.
    const key_case cases[] = {
        {'a', 0x1E61},    {'A', 0x1E41},  {'z', 0x2C7A},  {'Q', 0x1051},    {'1', 0x0231},
        {'0', 0x0B30},    {'!', 0x0221},  {')', 0x0B29},  {' ', 0x3920},    {'\r', 0x1C0D},
        {'\x1b', 0x011B}, {'\b', 0x0E08}, {'\t', 0x0F09}, {'\x03', 0x2E03}, {'\x01', 0x1E01},
        {'\x1a', 0x2C1A}, {'\n', 0x1C0A}, {'-', 0x0C2D},  {'_', 0x0C5F},    {'=', 0x0D3D},
        {'+', 0x0D2B},    {'[', 0x1A5B},  {'}', 0x1B7D},  {';', 0x273B},    {':', 0x273A},
        {'\'', 0x2827},   {'"', 0x2822},  {'`', 0x2960},  {'~', 0x297E},    {'\\', 0x2B5C},
        {'|', 0x2B7C},    {',', 0x332C},  {'<', 0x333C},  {'.', 0x342E},    {'>', 0x343E},
        {'/', 0x352F},    {'?', 0x353F},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::key_for_char(static_cast<std::uint8_t>(c.ch)), c.code)
            << std::hex << static_cast<int>(static_cast<std::uint8_t>(c.ch));
    }
    // Bytes no key gives come with scan code 0.
    for (int ch : {0x80, 0xB3, 0xFF}) {
        EXPECT_EQ(pc::key_for_char(static_cast<std::uint8_t>(ch)), ch);
    }
}

} // namespace
} // namespace b800
