/*
 * Turns key names and plain text into 16-bit BIOS key codes, the scan code in the high byte and
 * the character in the low one. A key name is lowered, loses at most one modifier prefix, and is
 * then tried as a single character, as an entry of the named-key table and as a function key, in
 * that order; what fits nowhere is thrown back as unknown. Text takes a separate path that decodes
 * UTF-8 one character at a time and knows no modifiers.
 */
#include "b800/testing/keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

#include "b800/pc/code_page.h"
#include "b800/pc/keymap.h"

namespace b800::testing {

namespace {
// A named key's code plain and with Shift, Ctrl and Alt; 0 where the PC keyboard has none.
struct named_key {
    std::string_view name;
    std::uint16_t plain, shift, ctrl, alt;
};
// Names must be in lower case, because key_code compares them with a lowered name. Two spellings
// of one key are separate rows, so a changed code has to be changed in both.
constexpr std::array<named_key, 20> named_keys = {{
    {"esc", 0x011B, 0x011B, 0x011B, 0x0100},       {"escape", 0x011B, 0x011B, 0x011B, 0x0100},
    {"enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},     {"tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00}, {"space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"ins", 0x5200, 0x5200, 0x9200, 0xA200},       {"insert", 0x5200, 0x5200, 0x9200, 0xA200},
    {"del", 0x5300, 0x5300, 0x9300, 0xA300},       {"delete", 0x5300, 0x5300, 0x9300, 0xA300},
    {"home", 0x4700, 0x4700, 0x7700, 0x9700},      {"end", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"pgup", 0x4900, 0x4900, 0x8400, 0x9900},      {"pageup", 0x4900, 0x4900, 0x8400, 0x9900},
    {"pgdn", 0x5100, 0x5100, 0x7600, 0xA100},      {"pagedown", 0x5100, 0x5100, 0x7600, 0xA100},
    {"up", 0x4800, 0x4800, 0x8D00, 0x9800},        {"down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"left", 0x4B00, 0x4B00, 0x7300, 0x9B00},      {"right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
}};

// The values index the arrays in function_key, so the order must stay plain, Shift, Ctrl, Alt.
enum modifier { none, shift, ctrl, alt };

[[noreturn]] void unknown(std::string_view name) {
    throw std::invalid_argument("no PC key is named \"" + std::string(name) + "\"");
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::uint16_t pick(const named_key& key, modifier mod) {
    switch (mod) {
    case shift:
        return key.shift;
    case ctrl:
        return key.ctrl;
    case alt:
        return key.alt;
    case none:
        break;
    }
    return key.plain;
}

// F1 … F12: the BIOS numbers F1 … F10 from 3Bh (Shift 54h, Ctrl 5Eh, Alt 68h) and F11, F12
// from 85h (Shift 87h, Ctrl 89h, Alt 8Bh).
std::uint16_t function_key(int n, modifier mod) {
    static constexpr std::array<int, 4> low = {0x3B, 0x54, 0x5E, 0x68};
    static constexpr std::array<int, 4> high = {0x85, 0x87, 0x89, 0x8B};
    // Alt-F3 gives 68h + 3 - 1 = 6Ah, so 6A00h; Ctrl-F12 gives 89h + 12 - 11 = 8Ah, so 8A00h. The
    // low byte stays 0 because these keys type no character.
    const int scan = n <= 10 ? low[mod] + n - 1 : high[mod] + n - 11;
    return static_cast<std::uint16_t>(scan << 8);
}

std::uint16_t character_key(unsigned char c, modifier mod, std::string_view name) {
    if (c < 0x20 || c > 0x7E) {
        unknown(name);
    }
    const std::uint16_t typed = pc::key_for_char(c);
    const auto scan = static_cast<std::uint16_t>(typed & 0xFF00);
    switch (mod) {
    case none:
        return typed;
    case shift:
        // Shift is accepted for letters only, and "Shift-a" and "Shift-A" both give the capital.
        // Other shifted characters are named by themselves, "!" and not "Shift-1", which throws.
        if (std::isalpha(c)) {
            return pc::key_for_char(static_cast<unsigned char>(std::toupper(c)));
        }
        break;
    case ctrl:
        if (std::isalpha(c)) {
            // The low five bits of a letter are its control character: 'c' is 63h, which leaves
            // 03h.
            return pc::key_for_control(static_cast<unsigned char>(std::tolower(c) & 0x1F));
        }
        break;
    case alt:
        // Alt with a digit row key has a scan code of its own (Alt-1 is 7800h … Alt-= 8300h).
        if (scan >= 0x0200 && scan <= 0x0D00) {
            return static_cast<std::uint16_t>(scan + 0x7600);
        }
        // Without a scan code Alt would yield code 0, so such a character is rejected instead.
        if (scan != 0) {
            return scan;
        }
        break;
    }
    unknown(name);
}
} // namespace

std::uint16_t key_code(std::string_view name) {
    std::string rest = lower(name);
    modifier mod = none;
    for (auto [prefix, m] : {std::pair{"shift", shift}, {"ctrl", ctrl}, {"alt", alt}}) {
        const std::string_view p = prefix;
        // At least one character must follow the separator, so "alt--" is Alt with the minus key,
        // while "alt-" is not split at all. Only one modifier is taken: "ctrl-alt-x" leaves
        // "alt-x", which matches nothing below and throws.
        if (rest.size() > p.size() + 1 && rest.compare(0, p.size(), p) == 0 &&
            (rest[p.size()] == '-' || rest[p.size()] == '+')) {
            mod = m;
            rest.erase(0, p.size() + 1);
            break;
        }
    }
    if (rest.size() == 1) {
        // A single character keeps its case: "A" is the shifted key.
        return character_key(static_cast<unsigned char>(name.back()), mod, name);
    }
    for (const auto& key : named_keys) {
        if (key.name == rest) {
            return pick(key, mod);
        }
    }
    if (rest.size() >= 2 && rest[0] == 'f' &&
        std::all_of(rest.begin() + 1, rest.end(),
                    [](unsigned char c) { return std::isdigit(c); })) {
        const int n = std::stoi(rest.substr(1));
        // "f0" and "f13" fall through to the exception, since the scan code arithmetic holds for 1
        // to 12 only.
        if (n >= 1 && n <= 12) {
            return function_key(n, mod);
        }
    }
    unknown(name);
}

std::vector<std::uint16_t> keys_for_text(std::string_view text) {
    std::vector<std::uint16_t> keys;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            keys.push_back(pc::key_for_char(lead));
            ++i;
            continue;
        }
        // The lead byte tells the length of the sequence; 80h to BFh can only continue one and
        // gives 0. The size test keeps the loop below from reading past the end of a truncated
        // text.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            throw std::invalid_argument("malformed UTF-8 in typed text");
        }
        // The mask keeps the payload bits of the lead byte: 1Fh, 0Fh or 07h for two, three or four
        // bytes. For C3h A9h that is 3, then 3 << 6 | 29h = E9h, é, which is byte 82h in code page
        // 437 and is queued as 0082h.
        char32_t ch = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                throw std::invalid_argument("malformed UTF-8 in typed text");
            }
            ch = ch << 6 | (next & 0x3F);
        }
        const int byte = pc::cp437_of(ch);
        if (byte < 0) {
            throw std::invalid_argument("typed text holds a character code page 437 lacks");
        }
        keys.push_back(static_cast<std::uint16_t>(byte));
        i += static_cast<std::size_t>(length);
    }
    return keys;
}

} // namespace b800::testing
