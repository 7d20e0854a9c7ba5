#pragma once
// The headless machine of the project's own tests, on the toolkit's testing library: a fresh
// emulated PC per test, keys by code, by name and as typed text, and read-back of what the
// adapter displays. Layer tests below the window manager start the PC here directly, since
// the library's whole machine (b800::testing::machine) needs every layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "b800/pc/keymap.h"
#include "b800/pc/machine.h"
#include "b800/testing/keys.h"
#include "b800/testing/screen.h"

namespace b800::test {

// Starts a fresh machine. Everything the previous test left in it is gone.
inline pc::machine& fresh_machine(const pc::machine_config& config = {}) {
    return pc::start(config);
}

inline void queue_keys(std::initializer_list<std::uint16_t> codes) {
    for (auto code : codes) {
        pc::push_key(code);
    }
}
// Keys by name: "F3", "Alt-Q", "Shift-Tab" (b800::testing::key_code).
inline void press(std::string_view name) {
    pc::push_key(b800::testing::key_code(name));
}

// Queues the key codes a US keyboard gives for each character of `text`.
inline void type_text(std::string_view text) {
    for (auto code : b800::testing::keys_for_text(text)) {
        pc::push_key(code);
    }
}

inline std::size_t keys_left() {
    return pc::current().key_buffer.size();
}

// What the adapter displays now.
inline b800::testing::screen shown() {
    return b800::testing::screen_of(pc::current());
}

// The displayed text memory, for tests that plant cells: B000h in mode 7, B800h page 0
// otherwise.
inline std::uint8_t* display_memory() {
    auto& m = pc::current();
    return m.text_memory(m.mode == 7 ? pc::mono_segment : pc::colour_segment);
}

// Absolute 1-based column and row of the 80 × 25 display.
inline std::uint8_t char_at(int col, int row) {
    return shown().ch(col, row);
}
inline std::uint8_t attr_at(int col, int row) {
    return shown().attr(col, row);
}

// `length` characters of a row from `col` (the whole row by default).
inline std::string row_text(int row, int col = 1, int length = -1) {
    return shown().text(row, col, length);
}

using cursor_state = b800::testing::cursor_info;
inline cursor_state hardware_cursor() {
    return shown().cursor();
}

// A test on a fresh machine; subclasses call init_qwrite themselves where they need the screen.
class headless : public ::testing::Test {
  protected:
    void SetUp() override { fresh_machine(); }
};

} // namespace b800::test
