// Key names and typed text give the BIOS codes a PC keyboard gives.
#include <gtest/gtest.h>

#include <stdexcept>

#include "b800/testing/keys.h"

namespace {

using b800::testing::key_code;
using b800::testing::keys_for_text;

// A code holds the key's scan code in the high byte and its character in the low byte: 0x1E61 is
// scan code 0x1E with 'a' (0x61). Keys without a character, such as F1, have a low byte of 0.
struct named {
    const char* name;
    std::uint16_t code;
};

TEST(key_names, give_the_bios_codes) {
    // Key names match in either case ("f10") and take '-' or '+' after a modifier, but a lone
    // letter keeps its case: "a" ends in 0x61, "A" in 0x41. In "Alt--" the second '-' is the key
    // itself.
    const named table[] = {
        {"F1", 0x3B00},         {"F3", 0x3D00},        {"f10", 0x4400},
        {"F11", 0x8500},        {"F12", 0x8600},       {"Shift-F5", 0x5800},
        {"Ctrl-F1", 0x5E00},    {"Alt-F1", 0x6800},    {"Alt-F12", 0x8C00},
        {"Shift-F12", 0x8800},  {"Alt-Q", 0x1000},     {"alt+x", 0x2D00},
        {"Alt-1", 0x7800},      {"Alt-=", 0x8300},     {"Ctrl-A", 0x1E01},
        {"Ctrl-Z", 0x2C1A},     {"Ctrl-J", 0x240A},    {"Shift-Tab", 0x0F00},
        {"Tab", 0x0F09},        {"Enter", 0x1C0D},     {"Ctrl-Enter", 0x1C0A},
        {"Esc", 0x011B},        {"Backspace", 0x0E08}, {"Space", 0x3920},
        {"Up", 0x4800},         {"Ctrl-Left", 0x7300}, {"Alt-Down", 0xA000},
        {"Shift-Home", 0x4700}, {"PgDn", 0x5100},      {"PageUp", 0x4900},
        {"Ctrl-End", 0x7500},   {"Del", 0x5300},       {"Ins", 0x5200},
        {"a", 0x1E61},          {"A", 0x1E41},         {"Shift-a", 0x1E41},
        {"-", 0x0C2D},          {"Alt--", 0x8200},
    };
    for (const auto& [name, code] : table) {
        EXPECT_EQ(key_code(name), code) << name;
    }
}

TEST(key_names, that_no_key_has_are_refused) {
    for (const char* name :
         {"", "F0", "F13", "Hyper-A", "Alt-", "Ctrl-1", "Shift-1", "Enterr", "Alt-\x01"}) {
        EXPECT_THROW(key_code(name), std::invalid_argument) << name;
    }
}

TEST(typed_text, gives_one_key_per_character) {
    // The capital Z needs no modifier in the text, and '\r' becomes Enter, 0x1C0D.
    EXPECT_EQ(keys_for_text("aZ 1\r"),
              (std::vector<std::uint16_t>{0x1E61, 0x2C5A, 0x3920, 0x0231, 0x1C0D}));
    // Characters beyond ASCII come as their code page 437 byte, as an Alt-numpad entry gives.
    EXPECT_EQ(keys_for_text("Ä½─"), (std::vector<std::uint16_t>{0x008E, 0x00AB, 0x00C4}));
    // A UTF-8 lead byte with nothing after it.
    EXPECT_THROW(keys_for_text("\xC3"), std::invalid_argument);
    // The first two bytes of a three-byte sequence.
    EXPECT_THROW(keys_for_text("\xE2\x82"), std::invalid_argument);
    // Well-formed UTF-8, but code page 437 has no euro sign.
    EXPECT_THROW(keys_for_text("€"), std::invalid_argument);
}

} // namespace
