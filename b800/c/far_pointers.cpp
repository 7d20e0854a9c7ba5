// MK_FP, FP_SEG and FP_OFF for C programs: machine memory as the PC has it, the program's own
// memory through segments that stand for its 64 KiB blocks.
#include <cstdint>
#include <vector>

#include "b800/c.h"
#include "b800/c/far_pointers_internal.h"
#include "b800/pc/far.h"
#include "b800/pc/machine.h"

namespace b800::c_api {

namespace {
constexpr std::uintptr_t block_size = 0x10000;

// The blocks handed out, by segment - program_segment_base. Only ever grows: a segment once
// given keeps its meaning for the whole run, across machines.
std::vector<std::uintptr_t>& program_blocks() {
    static std::vector<std::uintptr_t> blocks;
    return blocks;
}

bool in_machine_memory(const void* p) {
    const auto& memory = pc::current().memory;
    const auto base = reinterpret_cast<std::uintptr_t>(memory.data());
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    return addr >= base && addr < base + memory.size();
}
} // namespace

std::uint8_t* address_of(unsigned segment, unsigned offset) {
    const auto& blocks = program_blocks();
    const unsigned index = (segment & 0xFFFF) - program_segment_base;
    if ((segment & 0xFFFF) >= program_segment_base && index < blocks.size()) {
        return reinterpret_cast<std::uint8_t*>(blocks[index] + (offset & 0xFFFF));
    }
    return b800::MK_FP(static_cast<std::uint16_t>(segment), static_cast<std::uint16_t>(offset));
}

far_address far_address_of(const void* p) {
    if (p == nullptr) {
        return {0, 0};
    }
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    if (in_machine_memory(p)) {
        return {fp_seg(bytes), fp_off(bytes)};
    }
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t block = addr & ~(block_size - 1);
    auto& blocks = program_blocks();
    std::size_t index = 0;
    while (index < blocks.size() && blocks[index] != block) {
        ++index;
    }
    if (index == blocks.size()) {
        if (blocks.size() == program_segment_count) {
            return {0, 0};
        }
        blocks.push_back(block);
    }
    return {static_cast<std::uint16_t>(program_segment_base + index),
            static_cast<std::uint16_t>(addr & (block_size - 1))};
}

} // namespace b800::c_api

void* b800_mk_fp(unsigned int segment, unsigned int offset) {
    return b800::c_api::address_of(segment, offset);
}
unsigned int b800_fp_seg(const void* p) {
    return b800::c_api::far_address_of(p).segment;
}
unsigned int b800_fp_off(const void* p) {
    return b800::c_api::far_address_of(p).offset;
}
