#pragma once
// Segment:offset addressing of the emulated PC's memory.
//
// A "far pointer" is a plain byte pointer: it may point into the machine's memory (text memory,
// BIOS data, a shadow buffer) or at ordinary heap memory (an off-screen copy, a save buffer).
// MK_FP turns a segment and offset into a pointer into the machine's memory; fp_seg / fp_off
// give a canonical segment:offset back for pointers that lie in it.
#include <cstdint>

namespace b800 {

using far_ptr = std::uint8_t*;

far_ptr MK_FP(std::uint16_t segment, std::uint16_t offset);

// Canonical segment:offset of a pointer into machine memory: segment = linear >> 4, offset =
// linear & 0Fh. Pointers outside machine memory give segment 0 and offset 0.
std::uint16_t fp_seg(const std::uint8_t* p);
std::uint16_t fp_off(const std::uint8_t* p);

} // namespace b800
