#pragma once
// The headless machine: a fresh emulated PC per test, scripted keys, and read-back of the
// adapter's text memory, cursor and mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "b800/pc/keymap.h"
#include "b800/pc/machine.h"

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

// Queues the key codes a US keyboard gives for each character of `text`.
inline void type_text(std::string_view text) {
    for (char c : text) {
        pc::push_key(pc::key_for_char(static_cast<std::uint8_t>(c)));
    }
}

inline std::size_t keys_left() {
    return pc::current().key_buffer.size();
}

// The displayed text memory: B000h in mode 7, B800h page 0 otherwise.
inline std::uint8_t* display_memory() {
    auto& m = pc::current();
    return m.text_memory(m.mode == 7 ? pc::mono_segment : pc::colour_segment);
}

// Absolute 1-based column and row of the 80 × 25 display.
inline std::uint8_t char_at(int col, int row) {
    return display_memory()[((row - 1) * 80 + col - 1) * 2];
}
inline std::uint8_t attr_at(int col, int row) {
    return display_memory()[((row - 1) * 80 + col - 1) * 2 + 1];
}

// `length` characters of a row from `col` (the whole row by default).
inline std::string row_text(int row, int col = 1, int length = -1) {
    if (length < 0) {
        length = 81 - col;
    }
    std::string s;
    for (int c = col; c < col + length; ++c) {
        s += static_cast<char>(char_at(c, row));
    }
    return s;
}

struct cursor_state {
    int col; // absolute 1-based
    int row;
    int start;
    int end;
};
inline cursor_state hardware_cursor() {
    auto& m = pc::current();
    return {m.cursor_col[m.active_page] + 1, m.cursor_row[m.active_page] + 1, m.cursor_start,
            m.cursor_end};
}

// A test on a fresh machine; subclasses call init_qwrite themselves where they need the screen.
class headless : public ::testing::Test {
  protected:
    void SetUp() override { fresh_machine(); }
};

} // namespace b800::test
