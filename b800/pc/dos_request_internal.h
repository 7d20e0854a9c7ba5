#pragma once
// How a DOS request runs: attempts at the host operation, injected faults, and the critical-
// error handler's answer when a device fails.
#include "b800/pc/dos.h"
#include "b800/pc/dos_fault.h"
#include "b800/pc/dos_state_internal.h"

namespace b800::pc {

// What one attempt at a request came to.
struct dos_status {
    int error = 0;        // DOS error of a plain failure
    int critical = -1;    // critical-error code when a device failed
    bool writing = false; // the failing operation wrote
    bool device = false;  // the failing device is not a disk
    bool ok() const { return error == 0 && critical < 0; }
};

inline dos_status dos_ok() {
    return {};
}
inline dos_status dos_fail(int error) {
    return {.error = error};
}
inline dos_status dos_device_error(int code, bool writing) {
    return {.critical = code, .writing = writing};
}

// A failed host call: EROFS, EIO, ENOSPC, EDQUOT and ENOMEDIUM are device errors, anything
// else a plain failure (ENOENT as `not_found`).
dos_status host_failure(int host_errno, bool writing, int not_found = DOSERR_FILE_NOT_FOUND);

// The request a call makes, for fault injection and the handler's AX.
struct dos_target {
    dos_op op;
    int drive;
    bool writing;
};

// Takes one matching injected fault, if any is queued, into `status`.
bool take_injected_fault(const dos_target& target, dos_status& status);

enum class critical_outcome { retry, failed };
// Reports a device error to the handler and carries out its answer. On `failed` the last error
// is set; an abort ends the program.
critical_outcome raise_critical(const dos_target& target, const dos_status& status);

// Runs `attempt` (a callable giving a dos_status) until it succeeds, fails plainly, or the
// handler's answer ends the request. An attempt must be resumable: a retry calls it again and
// it goes on from where the failed one stopped. Returns true on success; on failure the last
// error is set.
template <class Attempt> bool dos_request(const dos_target& target, Attempt&& attempt) {
    for (;;) {
        dos_status status;
        if (!take_injected_fault(target, status)) {
            status = attempt();
        }
        if (status.ok()) {
            return true;
        }
        if (status.critical < 0) {
            set_dos_error(status.error);
            return false;
        }
        status.writing = status.writing || target.writing;
        if (raise_critical(target, status) == critical_outcome::failed) {
            return false;
        }
    }
}

} // namespace b800::pc
