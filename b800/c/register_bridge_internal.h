#pragma once
// Between the C runtime's register records and the emulated PC's: the low 16 bits of each C
// register go in, the results come back, and the rest of the C record is left as it was.
#include "b800/c/dos.h"
#include "b800/pc/bios.h"

namespace b800::c_api {

// Carry and zero in the flags word, as the CPU keeps them.
inline constexpr unsigned carry_flag = 0x0001;
inline constexpr unsigned zero_flag = 0x0040;

// DOS error 1: the function is not there.
inline constexpr unsigned invalid_function = 1;

registers registers_of(const REGS& in, const SREGS& segs);
// The emulated registers into `out` and `segs`, with the flags word `flags` (cflag follows its
// carry bit).
void store_registers(const registers& r, const SREGS& in_segs, unsigned flags, REGS& out,
                     SREGS& segs);

// INT 21h for the DOS layer's functions. `ds` is the data segment of the pointers in DX and
// SI. Returns true with carry to be set when the call failed, AX then the DOS error code.
bool dos_interrupt(registers& r, unsigned ds);

} // namespace b800::c_api
