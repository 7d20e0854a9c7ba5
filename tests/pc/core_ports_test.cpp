// The colour graphics adapter's ports, the BIOS mode-control byte and the snow count of
// far_copy.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "b800/pc/bios.h"
#include "b800/pc/far.h"
#include "b800/pc/heap.h"
#include "b800/pc/machine.h"
#include "b800/pc/ports.h"
#include "support/headless.h"
#include "video_calls.h"

namespace b800 {
namespace {

using pc::adapter_kind;
using test::start_on;

bool retrace() {
    return (inp(pc::cga_status_port) & pc::status_retrace) != 0;
}

// Waits out a retrace already under way, then waits for the next, so the caller starts at the
// beginning of one with its full length ahead.
void wait_for_retrace_start() {
    while (retrace()) {
    }
    while (!retrace()) {
    }
}

TEST(CorePorts, StatusPortCyclesThroughRetrace) {
    for (auto kind : {adapter_kind::cga, adapter_kind::ega, adapter_kind::vga}) {
        start_on(kind);
        int starts = 0;
        int inside = 0;
        // Read before the loop so that starting in the middle of a retrace is not counted as a
        // start; only a change from outside to inside counts.
        bool was = retrace();
        for (int i = 0; i < 10000; ++i) {
            const bool now = retrace();
            starts += now && !was ? 1 : 0;
            inside += now ? 1 : 0;
            was = now;
        }
        EXPECT_GE(starts, 3) << static_cast<int>(kind);
        EXPECT_GT(inside, 0);
        EXPECT_LT(inside, 5000); // retrace is the short part of a frame
    }
}

TEST(CorePorts, ModeSetWritesTheModeControlByte) {
    const std::uint8_t expected[] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E};
    auto& m = start_on(adapter_kind::cga);
    for (int mode = 0; mode <= 6; ++mode) {
        registers r;
        // AH stays 0, which selects the BIOS set-mode function, and AL carries the mode.
        r.ax = static_cast<std::uint16_t>(mode);
        int10(r);
        EXPECT_EQ(*MK_FP(0x0040, 0x0065), expected[mode]) << "mode " << mode;
        EXPECT_EQ(m.cga_mode_control, expected[mode]) << "mode " << mode;
    }
}

TEST(CorePorts, ModeControlPortDoesNotTouchTheBiosByte) {
    auto& m = start_on(adapter_kind::cga);
    outp(pc::cga_mode_port, 0x21);
    EXPECT_EQ(m.cga_mode_control, 0x21);
    // 0x29 is the value that belongs to mode 3. The port changes the adapter alone, so the BIOS
    // byte no longer agrees with it.
    EXPECT_EQ(*MK_FP(0x0040, 0x0065), 0x29);
}

TEST(CorePorts, FarCopyCopiesAndHandlesOverlap) {
    test::fresh_machine();
    far_ptr text = MK_FP(0xB800, 0);
    std::array<std::uint8_t, 8> bytes{};
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    far_copy(text, bytes.data(), bytes.size());
    // A plain ascending byte copy would read bytes it had already overwritten and give 1, 2, 1, 2,
    // 1, 2 and so on; the source must be taken as it was before the copy.
    far_copy(text + 2, text, bytes.size()); // forwards over itself
    const std::uint8_t expected[] = {1, 2, 1, 2, 3, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(text[i], expected[i]) << i;
    }
}

TEST(CorePorts, SnowOnlyOnCgaIntoColourMemoryWhileDisplayedOutsideRetrace) {
    static std::array<std::uint8_t, 4000> screen{};
    struct snow_case {
        const char* what;
        adapter_kind kind;
        std::uint16_t segment;
        std::uint16_t offset;
        std::uint8_t mode_control; // 0 leaves the value the mode set wrote
        bool in_retrace;
        std::size_t count;
        bool snows;
    };
    const snow_case cases[] = {
        {"CGA, display on", adapter_kind::cga, 0xB800, 0, 0, false, 4000, true},
        {"CGA, display off", adapter_kind::cga, 0xB800, 0, 0x21, false, 4000, false},
        {"CGA, inside retrace", adapter_kind::cga, 0xB800, 0, 0, true, 32, false},
        {"CGA, monochrome memory", adapter_kind::cga, 0xB000, 0, 0, false, 4000, false},
        {"CGA, other memory", adapter_kind::cga, 0x9000, 0, 0, false, 4000, false},
        {"CGA, last page", adapter_kind::cga, 0xB800, 0x7000, 0, false, 4000, true},
        {"EGA", adapter_kind::ega, 0xB800, 0, 0, false, 4000, false},
        {"VGA", adapter_kind::vga, 0xB800, 0, 0, false, 4000, false},
    };
    for (const auto& c : cases) {
        // Each case starts its own machine, so snow_writes begins at 0 and a mode-control value
        // from an earlier case is gone.
        auto& m = start_on(c.kind);
        if (c.mode_control != 0) {
            // 0x21 is the 0x29 of mode 3 with bit 0x08, the display enable, cleared.
            outp(pc::cga_mode_port, c.mode_control);
        }
        if (c.in_retrace) {
            wait_for_retrace_start();
        }
        // The page at 0x7000 ends at 0x7FA0, inside the 32 KiB of colour memory. Only 32 bytes are
        // copied in the retrace case, few enough to finish before the retrace ends.
        far_copy(MK_FP(c.segment, c.offset), screen.data(), c.count);
        if (c.snows) {
            EXPECT_GT(m.snow_writes, 0u) << c.what;
            EXPECT_LT(m.snow_writes, c.count) << c.what << ": no byte fell in a retrace";
        } else {
            EXPECT_EQ(m.snow_writes, 0u) << c.what;
        }
    }
}

TEST(CorePorts, SnowCountsOnlyTheBytesThatLandInColourMemory) {
    auto& m = start_on(adapter_kind::cga);
    std::array<std::uint8_t, 32> bytes{};
    far_copy(MK_FP(0xB000, 0x7FF0), bytes.data(), bytes.size()); // half below B800:0000
    // 0xB7FF0 plus 16 is 0xB8000, so the first 16 bytes land in monochrome memory and the last 16
    // snow. In the next copy the first 16 reach the end at 0xC0000, and the count runs on from 16
    // to 32.
    EXPECT_EQ(m.snow_writes, 16u);
    far_copy(MK_FP(0xB800, 0x7FF0), bytes.data(), bytes.size()); // half past its end
    EXPECT_EQ(m.snow_writes, 32u);

    // Reading the screen into ordinary memory does not snow.
    auto copy = pc::heap_bytes_alloc(4000);
    ASSERT_NE(copy, nullptr);
    far_copy(copy.get(), MK_FP(0xB800, 0), 4000);
    EXPECT_EQ(m.snow_writes, 32u);
}

} // namespace
} // namespace b800
