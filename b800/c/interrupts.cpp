// int86 and its kin: a software interrupt of a C program, handed to the emulated PC's own
// services with the registers as they are, so that every function those services have is
// there without being listed here.
#include "b800/c/dos.h"
#include "b800/c/register_bridge_internal.h"
#include "b800/pc/bios.h"
#include "b800/pc/mouse.h"

namespace {

using b800::c_api::carry_flag;
using b800::c_api::zero_flag;

// What the call leaves in the flags word; carry set and AX = 1 for an interrupt that is not
// there.
unsigned call_interrupt(int intno, b800::registers& r, unsigned ds) {
    switch (intno) {
    case 0x10:
        b800::int10(r);
        return 0;
    case 0x16: {
        const unsigned function = r.ah();
        b800::int16(r);
        // Functions 01h and 11h tell "no key" by the zero flag.
        const bool peek = function == 0x01 || function == 0x11;
        return peek && r.ax == 0 ? zero_flag : 0;
    }
    case 0x21:
        return b800::c_api::dos_interrupt(r, ds) ? carry_flag : 0;
    case 0x33:
        b800::int33(r);
        return 0;
    default:
        r.ax = b800::c_api::invalid_function;
        return carry_flag;
    }
}

} // namespace

void segread(struct SREGS* segs) {
    // One data segment for the whole program: the pointers a call takes come with their own
    // segment from FP_SEG, so the defaults only matter for a register left unset.
    segs->es = segs->cs = segs->ss = segs->ds = 0;
}

int int86x(int intno, union REGS* in, union REGS* out, struct SREGS* segs) {
    b800::registers r = b800::c_api::registers_of(*in, *segs);
    const SREGS in_segs = *segs;
    const unsigned flags = call_interrupt(intno, r, in_segs.ds);
    b800::c_api::store_registers(r, in_segs, flags, *out, *segs);
    return static_cast<int>(out->x.ax);
}

int int86(int intno, union REGS* in, union REGS* out) {
    SREGS segs;
    segread(&segs);
    return int86x(intno, in, out, &segs);
}

int intdosx(union REGS* in, union REGS* out, struct SREGS* segs) {
    return int86x(0x21, in, out, segs);
}

int intdos(union REGS* in, union REGS* out) {
    return int86(0x21, in, out);
}
