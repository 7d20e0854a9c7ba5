/*
 * Copies registers into the emulated PC's record before an interrupt and back afterwards; of the
 * segment registers, ES alone takes part.
 */
#include "b800/c/register_bridge_internal.h"

#include <cstdint>

namespace b800::c_api {

registers registers_of(const REGS& in, const SREGS& segs) {
    registers r;
    r.ax = in.x.ax;
    r.bx = in.x.bx;
    r.cx = in.x.cx;
    r.dx = in.x.dx;
    r.si = in.x.si;
    r.di = in.x.di;
    r.es = segs.es;
    return r;
}

void store_registers(const registers& r, const SREGS& in_segs, unsigned flags, REGS& out,
                     SREGS& segs) {
    out.x.ax = r.ax;
    out.x.bx = r.bx;
    out.x.cx = r.cx;
    out.x.dx = r.dx;
    out.x.si = r.si;
    out.x.di = r.di;
    out.x.cflag = (flags & carry_flag) != 0 ? 1 : 0;
    out.x.flags = static_cast<std::uint16_t>(flags);
    // The whole record is restored first; the other order would overwrite the returned ES.
    segs = in_segs;
    segs.es = r.es;
}

} // namespace b800::c_api
