#include "b800/term/terminfo_keys_internal.h"

#include <array>
#include <utility>

namespace b800::term {

namespace {
using k = named_key;

struct named_capability {
    const char* name;
    key_press key;
};
// The keypad's own strings (ka1 … kc3) are left out: every terminal that has them sends ESC O p
// … y, which the key table reads, and PuTTY's description names them otherwise.
constexpr std::array<named_capability, 28> plain_capabilities = {{
    {"kcuu1", named(k::up)},
    {"kcud1", named(k::down)},
    {"kcub1", named(k::left)},
    {"kcuf1", named(k::right)},
    {"khome", named(k::home)},
    {"kend", named(k::end)},
    {"kfnd", named(k::home)}, // Find, where Home is on a VT220
    {"kslt", named(k::end)},  // Select, where End is
    {"kich1", named(k::insert)},
    {"kdch1", named(k::del)},
    {"kpp", named(k::page_up)},
    {"knp", named(k::page_down)},
    {"kbs", named(k::backspace)},
    {"kcbt", named(k::tab, mod_shift)},
    {"kent", named(k::kp_enter)},
    {"kbeg", named(k::begin)},
    {"kri", named(k::up, mod_shift)},
    {"kind", named(k::down, mod_shift)},
    {"kLFT", named(k::left, mod_shift)},
    {"kRIT", named(k::right, mod_shift)},
    {"kHOM", named(k::home, mod_shift)},
    {"kEND", named(k::end, mod_shift)},
    {"kIC", named(k::insert, mod_shift)},
    {"kDC", named(k::del, mod_shift)},
    {"kPRV", named(k::page_up, mod_shift)},
    {"kNXT", named(k::page_down, mod_shift)},
    {"kUP", named(k::up, mod_shift)},
    {"kDN", named(k::down, mod_shift)}, // kUP and kDN are extended names too
}};

// Extended names: the key's name and a digit for its modifiers, as xterm numbers them (3 Alt,
// 4 Alt-Shift, 5 Ctrl, 6 Ctrl-Shift, 7 Ctrl-Alt).
struct modified_capability {
    const char* stem;
    named_key key;
};
constexpr std::array<modified_capability, 10> modified_capabilities = {{
    {"kUP", k::up},
    {"kDN", k::down},
    {"kLFT", k::left},
    {"kRIT", k::right},
    {"kHOM", k::home},
    {"kEND", k::end},
    {"kIC", k::insert},
    {"kDC", k::del},
    {"kPRV", k::page_up},
    {"kNXT", k::page_down},
}};

std::vector<key_capability> all_capabilities() {
    std::vector<key_capability> caps;
    for (const named_capability& c : plain_capabilities) {
        caps.push_back({c.name, c.key});
    }
    for (const modified_capability& c : modified_capabilities) {
        for (int digit = 3; digit <= 7; ++digit) {
            const auto mods = static_cast<std::uint8_t>((digit - 1) & all_modifiers);
            caps.push_back({c.stem + std::to_string(digit), named(c.key, mods)});
        }
    }
    for (int n = 1; n <= last_function_key; ++n) {
        caps.push_back({"kf" + std::to_string(n), function_key(n)});
    }
    return caps;
}
} // namespace

const std::vector<key_capability>& key_capabilities() {
    static const std::vector<key_capability> caps = all_capabilities();
    return caps;
}

std::vector<key_string> undescribed_keys(const std::string& term, bool application_cursor) {
    if (term.rfind("putty", 0) != 0) {
        return {};
    }
    // The description names ESC [ A and B the shifted arrows (kri, kind): they are the
    // Ctrl-arrows in application mode and the plain arrows in normal mode.
    const std::string arrow = application_cursor ? "\x1bO" : "\x1b[";
    const std::string ctrl_arrow = application_cursor ? "\x1b[" : "\x1bO";
    std::vector<key_string> keys;
    const std::pair<char, named_key> arrows[] = {
        {'A', k::up}, {'B', k::down}, {'C', k::right}, {'D', k::left}};
    for (const auto& [letter, key] : arrows) {
        keys.push_back({arrow + letter, named(key)});
        keys.push_back({ctrl_arrow + letter, named(key, mod_ctrl)});
    }
    return keys;
}

} // namespace b800::term
