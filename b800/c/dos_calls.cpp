// The runtime's DOS calls for C programs: directory search into an ffblk, drives, the
// critical-error hook, the adapter's ports and delays.
#include <cstring>

#include "b800/c/dos.h"
#include "b800/c/dos_search_internal.h"
#include "b800/pc/clock.h"
#include "b800/pc/dos.h"
#include "b800/pc/machine.h"
#include "b800/pc/ports.h"

int _doserrno = 0; // NOLINT(bugprone-reserved-identifier): the runtime's own name

namespace {
int fill_ffblk(int error, const b800::c_api::found_entry& entry, ffblk* block) {
    if (error != 0) {
        _doserrno = error;
        return -1;
    }
    block->ff_attrib = static_cast<char>(entry.attrib);
    block->ff_ftime = 0; // the DOS layer's search keeps no times
    block->ff_fdate = 0;
    block->ff_fsize = static_cast<long>(entry.size);
    std::memcpy(block->ff_name, entry.name, sizeof block->ff_name);
    return 0;
}
} // namespace

int findfirst(const char* pathname, struct ffblk* ffblk, int attrib) {
    b800::c_api::found_entry entry;
    const int error =
        b800::c_api::search_first(ffblk, pathname, static_cast<std::uint8_t>(attrib), entry);
    return fill_ffblk(error, entry, ffblk);
}

int findnext(struct ffblk* ffblk) {
    b800::c_api::found_entry entry;
    return fill_ffblk(b800::c_api::search_next(ffblk, entry), entry, ffblk);
}

int getdisk() {
    return b800::dos_get_drive();
}

int setdisk(int drive) {
    return b800::dos_set_drive(drive);
}

void harderr(int (*handler)(int errval, int ax, int bp, int si)) {
    b800::harderr(handler);
}

void hardresume(int axret) {
    b800::hardresume(axret);
}

void hardretn(int retn) {
    b800::hardretn(retn);
}

int inp(unsigned int port) {
    return b800::inp(static_cast<std::uint16_t>(port));
}

int outp(unsigned int port, int value) {
    b800::outp(static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(value));
    return value;
}

void delay(unsigned int milliseconds) {
    // The screen is shown, and keys taken, before the wait, so that a program that animates
    // between delays is seen doing so.
    b800::pc::poll_input();
    b800::pc::wait_milliseconds(milliseconds);
}
