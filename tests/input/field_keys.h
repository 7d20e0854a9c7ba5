/*
 * Lets a test write strings and key codes side by side in seq, which joins them into one list for
 * push_all to queue.
 */
#pragma once
// Key sequences for the field tests: strings are typed, key codes pressed.
#include <cstdint>
#include <vector>

#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "b800/pc/machine.h"

namespace b800::test {

using key_list = std::vector<std::uint16_t>;

inline void add_keys(key_list& keys, const char* typed) {
    for (; *typed != '\0'; ++typed) {
        keys.push_back(pc::key_for_char(static_cast<std::uint8_t>(*typed)));
    }
}
inline void add_keys(key_list& keys, std::uint16_t code) {
    keys.push_back(code);
}

// The overload of add_keys is chosen by argument type, and the comma fold keeps the arguments in
// order from left to right.
template <class... Keys> key_list seq(Keys... parts) {
    key_list keys;
    (add_keys(keys, parts), ...);
    return keys;
}

inline void push_all(const key_list& keys) {
    for (auto k : keys) {
        pc::push_key(k);
    }
}

} // namespace b800::test
