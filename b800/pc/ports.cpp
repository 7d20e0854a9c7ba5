/*
 * Emulates the colour adapter's status and mode ports, and the copies into text memory whose
 * effect depends on them. Time is a tick counter in the current machine, advanced by status reads
 * and by bytes copied into a CGA's colour text memory, so a loop polling for retrace ends without
 * a real clock. far_copy uses the mode value last stored by outp to decide whether snow is
 * counted.
 */
#include "b800/pc/ports.h"

#include <cstring>

#include "b800/pc/machine.h"
#include "b800/pc/video_state_internal.h"

namespace b800 {

namespace {
// One display frame in clock ticks, the last of them inside vertical retrace.
constexpr std::uint64_t frame_ticks = 1024;
constexpr std::uint64_t retrace_ticks = 64;
constexpr std::size_t colour_first = std::size_t{pc::colour_segment} << 4;
constexpr std::size_t colour_last = colour_first + pc::text_region_size;
} // namespace

bool pc::in_retrace(const machine& m) {
    // True for ticks 960 to 1023 of each 1024.
    return m.retrace_clock % frame_ticks >= frame_ticks - retrace_ticks;
}

std::uint8_t inp(std::uint16_t port) {
    auto& m = pc::current();
    if (port == pc::cga_status_port && m.config.adapter != pc::adapter_kind::mda) {
        // The clock moves before the test: a read at tick 959 already reports retrace.
        ++m.retrace_clock;
        // Bit 0 (display enable off) is set during retrace as well.
        return pc::in_retrace(m) ? 0x09 : 0x00;
    }
    return 0xFF;
}

void outp(std::uint16_t port, std::uint8_t value) {
    auto& m = pc::current();
    if (port == pc::cga_mode_port && m.config.adapter != pc::adapter_kind::mda) {
        m.cga_mode_control = value;
        // The other adapters that get here store the value, but their blink setting stays.
        if (m.config.adapter == pc::adapter_kind::cga) {
            m.blink_enabled = (value & pc::mode_blink_enable) != 0;
        }
    }
}

void far_copy(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    if (count == 0) {
        return;
    }
    std::memmove(to, from, count);
    auto& m = pc::current();
    if (m.config.adapter != pc::adapter_kind::cga) {
        return;
    }
    auto base = reinterpret_cast<std::uintptr_t>(m.memory.data());
    auto addr = reinterpret_cast<std::uintptr_t>(to);
    // A copy wholly outside colour text memory leaves the clock alone.
    if (addr + count <= base + colour_first || addr >= base + colour_last) {
        return;
    }
    const bool enabled = (m.cga_mode_control & pc::mode_video_enable) != 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto linear = addr + i - base;
        // Checked per byte, as a copy may straddle an edge of the region. With the display
        // enabled, 100 bytes starting at tick 960 fit 64 into the retrace and count 36 as snow.
        if (linear >= colour_first && linear < colour_last) {
            if (enabled && !pc::in_retrace(m)) {
                ++m.snow_writes;
            }
            ++m.retrace_clock;
        }
    }
}

} // namespace b800
