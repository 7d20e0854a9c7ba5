#pragma once
// Menus run until a key closes them, so the checks happen while they wait for a key, step by
// step.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "b800/dialog/vmenu.h"
#include "b800/input/keys.h"
#include "b800/pc/keymap.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "support/key_wait_steps.h"

namespace b800::test {

inline constexpr std::uint8_t border_attr = 0x1B;
inline constexpr std::uint8_t text_attr = 0x70;
inline constexpr std::uint8_t letter_attr = 0x04;
inline constexpr std::uint8_t bar_attr = 0x2F;
inline constexpr std::uint8_t disabled_attr = 0x78;

using key_list = std::vector<std::uint16_t>;

inline key_list typed(const char* text) {
    return b800::testing::keys_for_text(text);
}

inline void push_all(const key_list& keys) {
    for (auto k : keys) {
        pc::push_key(k);
    }
}

class vmenu_test : public key_wait_steps {
  protected:
    void SetUp() override {
        key_wait_steps::SetUp();
        init_qwrite();
        mn = {border_attr, text_attr, letter_attr, bar_attr, disabled_attr};
    }

    // Every cell of the display, to compare before and after a menu.
    static std::vector<std::uint8_t> whole_display() { return shown().cells(); }
};

} // namespace b800::test
