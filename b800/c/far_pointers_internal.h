#pragma once
// Segment:offset addresses for C programs. The emulated PC's memory is addressed as on the PC;
// the program's own memory (its data, stack and heap, far outside that megabyte) is reached
// through segments of conventional memory that stand for 64 KiB blocks of it, handed out by
// FP_SEG as a program asks for them.
#include <cstdint>

namespace b800::c_api {

// The first segment that stands for a block of the program's memory, and how many there are:
// 1000h … 8FFFh, conventional memory, where a program's data lies on the PC.
inline constexpr unsigned program_segment_base = 0x1000;
inline constexpr unsigned program_segment_count = 0x8000;

// The byte a segment and offset address: in the program's memory for a segment FP_SEG handed
// out, else in the emulated PC's memory.
std::uint8_t* address_of(unsigned segment, unsigned offset);

struct far_address {
    std::uint16_t segment;
    std::uint16_t offset;
};
// The segment and offset of any pointer; 0:0 for a null pointer, and for one beyond the
// segments there are.
far_address far_address_of(const void* p);

} // namespace b800::c_api
