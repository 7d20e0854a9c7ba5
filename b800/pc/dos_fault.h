#pragma once
// Fault injection for tests: the next requests of a kind on a drive meet a critical error of
// our choosing instead of reaching the host, so every answer of a critical-error handler can
// be exercised without a failing disk.
#include <cstddef>
#include <cstdint>

#include "b800/pc/dos.h"

namespace b800::pc {

// The kinds of DOS request. A read or write is one dos_fread / dos_fgetc / dos_fgets /
// dos_fwrite call; a close is dos_fclose, with the flush of what is still buffered; find is
// find-first or find-next; sync puts a folder on the disk after dos_freplace has renamed a file
// in it.
enum class dos_op { any, open, read, write, commit, close, find, chdir, rename, remove, sync };

struct dos_fault {
    int drive = -1; // 0 = A; -1 any drive
    dos_op op = dos_op::any;
    int code = CE_NOT_READY; // the critical-error code the handler gets
    int count = 1;           // how many requests meet it
    bool device = false;     // the failing device is not a disk (AX bit 15 set)
};

// Queues a fault; a request takes the first queued fault that matches it and has requests
// left. A retried request is a new request. Faults are cleared when a machine starts.
void dos_inject_fault(const dos_fault& fault);
void dos_clear_faults();
// Critical errors raised since the machine started, injected or from the host, whether or not
// a handler was installed.
std::uint64_t dos_critical_count();

// Files open now, and closing them all (what is buffered for writing is written out as far as
// the host lets us, without the handler): for a test that ends a program in the middle.
std::size_t dos_open_file_count();
void dos_close_all_files();

} // namespace b800::pc
