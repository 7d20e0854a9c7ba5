#include "b800/pc/keymap.h"

#include <array>

namespace b800::pc {

namespace {
// Scan codes of the main keyboard block, by the character of the unshifted and shifted key.
struct key_row {
    const char* plain;
    const char* shifted;
    std::uint8_t first_scan;
};
constexpr std::array<key_row, 4> rows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
}};

constexpr std::array<std::uint8_t, 128> build_table() {
    std::array<std::uint8_t, 128> scan{};
    for (const auto& row : rows) {
        for (int i = 0; row.plain[i] != '\0'; ++i) {
            scan[static_cast<std::uint8_t>(row.plain[i])] =
                static_cast<std::uint8_t>(row.first_scan + i);
            scan[static_cast<std::uint8_t>(row.shifted[i])] =
                static_cast<std::uint8_t>(row.first_scan + i);
        }
    }
    scan[' '] = 0x39;
    scan[0x1B] = 0x01; // Esc
    scan[0x08] = 0x0E; // Backspace
    scan[0x09] = 0x0F; // Tab
    scan[0x0D] = 0x1C; // Enter
    // Ctrl-letters give 01h … 1Ah with the letter's scan code; Ctrl-H, -I, -M and -[ are
    // Backspace, Tab, Enter and Esc above. Ctrl-J is Ctrl-Enter's line feed.
    for (int c = 1; c <= 26; ++c) {
        if (c != 0x08 && c != 0x09 && c != 0x0D) {
            scan[c] = scan['a' + c - 1];
        }
    }
    scan[0x0A] = 0x1C;
    scan[0x1C] = 0x2B; // Ctrl-backslash
    scan[0x1D] = 0x1B; // Ctrl-]
    scan[0x1E] = 0x07; // Ctrl-6
    scan[0x1F] = 0x0C; // Ctrl-minus
    scan[0x7F] = 0x0E; // Ctrl-Backspace
    return scan;
}
constexpr auto scan_of = build_table();
} // namespace

std::uint16_t key_for_char(std::uint8_t ch) {
    const std::uint8_t scan = ch < scan_of.size() ? scan_of[ch] : 0;
    return static_cast<std::uint16_t>(scan << 8 | ch);
}

std::uint16_t key_for_control(std::uint8_t control) {
    if (control == '\n') {
        return static_cast<std::uint16_t>(scan_of['j'] << 8 | control);
    }
    return key_for_char(control);
}

} // namespace b800::pc
