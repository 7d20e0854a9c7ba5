/*
 * Turns failed host operations into DOS errors and lets the program's handler decide what becomes
 * of the critical ones. host_failure sorts an errno into a device error or a plain failure, and
 * take_injected_fault produces the same kind of status from a queued fault. raise_critical then
 * consults the handler and reports whether to retry or fail. The handler answers by returning or
 * by throwing through hardresume or hardretn, and ask_handler folds both into one critical_answer.
 * Handler, fault queue and counter live in the machine's DOS state.
 */
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "b800/pc/dos_request_internal.h"
#include "b800/pc/process.h"

namespace b800::pc {

namespace {
// What hardresume and hardretn carry back to the request that called the handler.
struct critical_answer {
    bool retn; // hardretn: fail with `value`; otherwise hardresume with action `value`
    int value;
};

// The device header a real DOS would point BP:SI at; nothing reads it.
constexpr int device_header_segment = 0x0070;
constexpr int device_header_offset = 0x0000;

// Bits 3-5 of AH: fail, retry and ignore are all allowed.
constexpr int answers_allowed = 0x38;

// A write error on drive 2 (C) gives AH 39h and AL 02h, so 3902h. A device read error gives B800h,
// which the cast to 16 bits turns into -18432, the negative value handlers test for.
int handler_ax(const dos_target& target, const dos_status& status) {
    int ah = answers_allowed | (status.writing ? 0x01 : 0x00) | (status.device ? 0x80 : 0x00);
    int al = status.device ? 0 : target.drive & 0xFF;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(ah << 8 | al));
}

critical_answer ask_handler(const dos_target& target, const dos_status& status) {
    // Cleared on the machine that is current when the handler ends, in case it started one.
    struct in_handler_guard {
        // While this is set, hardresume and hardretn are permitted and a nested critical error
        // fails without calling the handler again. The destructor clears it on a throw as well as
        // on a return.
        in_handler_guard() { dos().in_handler = true; }
        ~in_handler_guard() { dos().in_handler = false; }
        in_handler_guard(const in_handler_guard&) = delete;
        in_handler_guard& operator=(const in_handler_guard&) = delete;
    } guard;
    try {
        int answer = dos().handler(status.critical, handler_ax(target, status),
                                   device_header_segment, device_header_offset);
        return {false, answer};
    } catch (const critical_answer& answer) {
        return answer;
    }
}
} // namespace

// ENOENT yields the caller's `not_found`, since only the caller knows whether a file or a
// directory was sought; dos_chdir passes DOSERR_PATH_NOT_FOUND.
dos_status host_failure(int host_errno, bool writing, int not_found) {
    switch (host_errno) {
    case EROFS:
        return dos_device_error(CE_WRITE_PROTECT, writing);
    case EIO:
        return dos_device_error(writing ? CE_WRITE_FAULT : CE_READ_FAULT, writing);
    case ENOSPC:
    case EDQUOT:
        return dos_device_error(CE_WRITE_FAULT, writing);
    case ENOMEDIUM:
        return dos_device_error(CE_NOT_READY, writing);
    case ENOENT:
        return dos_fail(not_found);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return dos_fail(DOSERR_PATH_NOT_FOUND);
    case EMFILE:
    case ENFILE:
        return dos_fail(DOSERR_TOO_MANY_OPEN_FILES);
    case ENOMEM:
        return dos_fail(DOSERR_NO_MEMORY);
    case EXDEV:
        return dos_fail(DOSERR_NOT_SAME_DEVICE);
    default:
        return dos_fail(DOSERR_ACCESS_DENIED);
    }
}

bool take_injected_fault(const dos_target& target, dos_status& status) {
    for (auto& fault : dos().faults) {
        if (fault.count > 0 && (fault.op == dos_op::any || fault.op == target.op) &&
            (fault.drive < 0 || fault.drive == target.drive)) {
            // A used-up fault stays queued with count 0 and is skipped. With count 2, a request
            // retried once fails both times.
            --fault.count;
            status = dos_device_error(fault.code, target.writing);
            status.device = fault.device;
            return true;
        }
    }
    return false;
}

critical_outcome raise_critical(const dos_target& target, const dos_status& status) {
    dos_state& s = dos();
    // Counted before the handler is looked at, so errors without a handler count too, as does each
    // failed retry.
    ++s.critical_count;
    const int ignored = dos_error_for_critical(status.critical);
    if (s.handler == nullptr || s.in_handler) {
        set_dos_error(ignored);
        return critical_outcome::failed;
    }
    critical_answer answer = ask_handler(target, status);
    if (answer.retn) {
        set_dos_error(answer.value);
        return critical_outcome::failed;
    }
    switch (answer.value) {
    case 0:
        set_dos_error(ignored); // we cannot pretend the host operation succeeded
        return critical_outcome::failed;
    case 1:
        return critical_outcome::retry;
    case 2:
        // Must not return, or control would run on into the default case.
        end_program(3);
    default:
        set_dos_error(DOSERR_FAIL_ON_CRITICAL);
        return critical_outcome::failed;
    }
}

void dos_inject_fault(const dos_fault& fault) {
    dos().faults.push_back(fault);
}
void dos_clear_faults() {
    dos().faults.clear();
}
std::uint64_t dos_critical_count() {
    return dos().critical_count;
}

} // namespace b800::pc

namespace b800 {

void harderr(harderr_handler handler) {
    pc::dos().handler = handler;
}

void hardresume(int axret) {
    // Only ask_handler catches critical_answer, so the throw is allowed only while a handler is
    // running below it.
    if (!pc::dos().in_handler) {
        throw std::logic_error("hardresume called outside a critical-error handler");
    }
    throw pc::critical_answer{false, axret};
}

void hardretn(int retn) {
    if (!pc::dos().in_handler) {
        throw std::logic_error("hardretn called outside a critical-error handler");
    }
    throw pc::critical_answer{true, retn};
}

} // namespace b800
