#pragma once
#include "b800/screen/screen.h"
#include "support/active_region.h"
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
};

} // namespace b800::test
