// Start-up of the emulated PC on each adapter and the state a fresh machine is in.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "b800/pc/far.h"
#include "b800/pc/machine.h"
#include "support/headless.h"

namespace b800 {
namespace {

using pc::adapter_kind;

// The modes each adapter must accept; the other numbers in the tested range must be refused.
std::set<int> modes_of(adapter_kind kind) {
    switch (kind) {
    case adapter_kind::mda:
        return {7};
    case adapter_kind::cga:
        return {0, 1, 2, 3, 4, 5, 6};
    case adapter_kind::ega:
        return {0, 1, 2, 3, 4, 5, 6, 7, 0x0D, 0x0E, 0x0F, 0x10};
    case adapter_kind::vga:
        return {0, 1, 2, 3, 4, 5, 6, 7, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13};
    }
    return {};
}

TEST(CoreStartup, EachAdapterStartsOnlyInItsOwnModes) {
    for (auto kind : {adapter_kind::mda, adapter_kind::cga, adapter_kind::ega, adapter_kind::vga}) {
        const auto modes = modes_of(kind);
        // Runs from one below the lowest mode to one above the highest, 0x13, and so covers the
        // gap from 8 to 0x0C as well.
        for (int mode = -1; mode <= 0x14; ++mode) {
            pc::machine_config config;
            config.adapter = kind;
            config.start_mode = mode;
            const int k = static_cast<int>(kind);
            if (modes.count(mode) != 0) {
                EXPECT_EQ(pc::start(config).mode, mode) << "adapter " << k << " mode " << mode;
                // 0x449 is 0040:0049, where the BIOS keeps the current video mode.
                EXPECT_EQ(pc::current().memory[0x449], mode);
            } else {
                EXPECT_THROW(pc::start(config), std::invalid_argument)
                    << "adapter " << k << " mode " << mode;
            }
        }
    }
}

TEST(CoreStartup, RefusedStartKeepsTheRunningMachine) {
    test::fresh_machine();
    // The waiting key marks the old machine: if the refused start had replaced or reset it before
    // checking the mode, the key would be gone.
    pc::push_key(0x1E61);
    pc::machine_config config;
    config.adapter = adapter_kind::mda;
    config.start_mode = 3;
    EXPECT_THROW(pc::start(config), std::invalid_argument);
    EXPECT_EQ(pc::current().config.adapter, adapter_kind::vga);
    EXPECT_EQ(test::keys_left(), 1u);
}

TEST(CoreStartup, FreshMachineIsBlankAndForgetsThePreviousOne) {
    struct start_case {
        adapter_kind kind;
        int mode;
        std::uint16_t segment;
        std::uint8_t cursor_start;
        std::uint8_t cursor_end;
    };
    const start_case cases[] = {
        {adapter_kind::mda, 7, pc::mono_segment, 11, 12},
        {adapter_kind::cga, 3, pc::colour_segment, 6, 7},
        {adapter_kind::ega, 7, pc::mono_segment, 11, 12},
        {adapter_kind::vga, 3, pc::colour_segment, 6, 7},
    };
    for (const auto& c : cases) {
        // Leave traces a fresh machine must not inherit.
        auto& old = test::fresh_machine();
        old.text_memory(c.segment)[0] = 'X';
        old.cursor_row[0] = 9;
        pc::push_key(0x5200);

        pc::machine_config config;
        config.adapter = c.kind;
        config.start_mode = c.mode;
        auto& m = pc::start(config);
        // Each adapter's text memory is 32 KiB, whatever the mode uses of it.
        const std::size_t size = pc::text_region_size;
        const std::uint8_t* text = m.text_memory(c.segment);
        // Steps by two over character and attribute. ASSERT stops at the first wrong byte, where
        // EXPECT could report thousands.
        for (std::size_t i = 0; i < size; i += 2) {
            ASSERT_EQ(text[i], 0x20) << "mode " << c.mode << " byte " << i;
            ASSERT_EQ(text[i + 1], 0x07) << "mode " << c.mode << " byte " << i;
        }
        EXPECT_EQ(m.cursor_row[0], 0);
        EXPECT_EQ(m.cursor_col[0], 0);
        EXPECT_EQ(m.cursor_start, c.cursor_start);
        EXPECT_EQ(m.cursor_end, c.cursor_end);
        EXPECT_TRUE(m.key_buffer.empty());
        EXPECT_EQ(m.shift_flags, 0);
        EXPECT_EQ(m.snow_writes, 0u);
    }
}

TEST(CoreStartup, FarPointersAddressMachineMemory) {
    auto& m = test::fresh_machine();
    EXPECT_EQ(MK_FP(0xB800, 0), m.text_memory(pc::colour_segment));
    // A far pointer resolves to segment * 16 + offset, here 0x0040 * 16 + 0x65 = 0x465.
    EXPECT_EQ(MK_FP(0x0040, 0x0065), m.memory.data() + 0x465);
    EXPECT_EQ(MK_FP(0xB000, 0x8000), MK_FP(0xB800, 0)); // segments overlap every 16 bytes
    EXPECT_EQ(MK_FP(0xFFFF, 0x0010), m.memory.data());  // the address space wraps at 1 MiB

    const far_ptr p = MK_FP(0xB800, 0x1234);
    // 0xB8000 + 0x1234 is 0xB9234. The split is normalised, with an offset below 16, so the
    // segment comes back as 0xB923 and not the 0xB800 that went in.
    EXPECT_EQ(fp_seg(p), 0xB923);
    EXPECT_EQ(fp_off(p), 0x4);
    std::uint8_t outside = 0;
    // A pointer outside machine memory yields 0 for both halves, the same as 0000:0000 would, so
    // the result alone cannot tell the two apart.
    EXPECT_EQ(fp_seg(&outside), 0);
    EXPECT_EQ(fp_off(&outside), 0);
}

} // namespace
} // namespace b800
