/*
 * Converts between segment:offset pairs and host pointers by counting from the start of the
 * current machine's memory, so a pointer into an earlier machine's memory is not resolved against
 * it.
 */
#include "b800/pc/far.h"

#include "b800/pc/machine.h"

namespace b800 {

far_ptr MK_FP(std::uint16_t segment, std::uint16_t offset) {
    // The mask wraps addresses at one megabyte: FFFFh:0010h adds up to 100000h and becomes linear
    // 0.
    auto linear = ((static_cast<std::size_t>(segment) << 4) + offset) & 0xFFFFF;
    return pc::current().memory.data() + linear;
}

namespace {
bool in_memory(const std::uint8_t* p, std::size_t& linear) {
    const auto& mem = pc::current().memory;
    // Compare as integers: the pointer may belong to an unrelated heap block.
    auto base = reinterpret_cast<std::uintptr_t>(mem.data());
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr < base || addr >= base + mem.size()) {
        return false;
    }
    linear = addr - base;
    return true;
}
} // namespace

std::uint16_t fp_seg(const std::uint8_t* p) {
    std::size_t linear = 0;
    return in_memory(p, linear) ? static_cast<std::uint16_t>(linear >> 4) : 0;
}

std::uint16_t fp_off(const std::uint8_t* p) {
    std::size_t linear = 0;
    return in_memory(p, linear) ? static_cast<std::uint16_t>(linear & 0x0F) : 0;
}

} // namespace b800
