#pragma once
#include <cstdint>
#include <vector>

#include "b800/pc/heap.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "support/headless.h"

namespace b800::test {

using screen_image = std::vector<std::uint8_t>;

inline screen_image take_screen() {
    return shown().cells();
}

// Writes a different character and attribute into every cell of the display.
inline void fill_screen_pattern() {
    std::uint8_t* cell = display_memory();
    for (int i = 0; i < 2000; ++i) {
        cell[i * 2] = static_cast<std::uint8_t>('!' + i % 90);
        cell[i * 2 + 1] = static_cast<std::uint8_t>(0x10 + i % 0xE0);
    }
}

// Interior margins of window `handle`, in the order top, bottom, left, right.
struct margins {
    int top, bottom, left, right;
    bool operator==(const margins&) const = default;
};
inline margins margins_of(int handle) {
    return {w[handle].top, w[handle].bottom, w[handle].left, w[handle].right};
}
inline margins active_region() {
    return {scr.top, scr.bottom, scr.left, scr.right};
}

inline std::vector<int> stack_handles() {
    return std::vector<int>(scr.list, scr.list + scr.ptr + 1);
}

// A started 80 × 25 screen in mode 3 with a recognisable picture on it.
class window_test : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_machine();
        init_qwrite();
        fill_screen_pattern();
        baseline_blocks_ = pc::heap_live_blocks();
    }
    void TearDown() override { pc::heap_fail_next(0); }

    // Blocks held now that were not held after start-up: save buffers and anything leaked.
    std::int64_t blocks_held() const { return pc::heap_live_blocks() - baseline_blocks_; }

    static int open_framed(int x, int y, int width, int height, std::uint8_t attr = 0x1F,
                           const char* title = nullptr) {
        return win_make(x, y, width, height, single_frame, title, 0x4E, attr);
    }
    static int open_plain(int x, int y, int width, int height, std::uint8_t attr = 0x2F) {
        return win_make(x, y, width, height, "", nullptr, 0x00, attr);
    }

  private:
    std::int64_t baseline_blocks_ = 0;
};

} // namespace b800::test
