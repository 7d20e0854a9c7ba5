#pragma once
#include "screen/screen.h"
#include "support/headless.h"

namespace b800::test {

// A fresh machine in mode 3 on a VGA with the screen started.
class screen_test : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_machine();
        init_qwrite();
    }

    // Fills the whole display with a recognisable pattern: each cell holds a letter for its row
    // and the attribute of its column.
    static void fill_pattern() {
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 80; ++c) {
                std::uint8_t* cell = display_memory() + ((r - 1) * 80 + c - 1) * 2;
                cell[0] = static_cast<std::uint8_t>('A' + (r - 1));
                cell[1] = static_cast<std::uint8_t>(c);
            }
        }
    }

    // Makes the active region columns left..right, rows top..bottom, as an open window would.
    static void set_region(int left, int top, int right, int bottom, std::uint8_t fill = 0x07) {
        scr.active = 3;
        w[3] = window_structure{};
        w[3].left = static_cast<std::int16_t>(left);
        w[3].right = static_cast<std::int16_t>(right);
        w[3].top = static_cast<std::int16_t>(top);
        w[3].bottom = static_cast<std::int16_t>(bottom);
        w[3].attribute = fill;
        update_margins();
    }
};

} // namespace b800::test
