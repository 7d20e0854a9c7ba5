#pragma once
// A critical-error handler to install with harderr(error_handler) before the first file or
// device access. It asks on the console whether to abort, retry or ignore.

namespace b800 {

// Called by DOS with the critical-error code, AX (bit 15 set for a device that is not a disk;
// for a disk AL is the drive, 0 = A) and the device header's segment and offset. A disk error
// shows "Drive C: not ready - Abort, Retry, Ignore? " and passes the answer to DOS; any other
// device shows "Device error" and makes the request fail with error 2. Never returns.
int error_handler(int errval, int ax, int bp, int si);

// Writes `msg` at the console cursor and waits for A, R or I in either case: 2 abort, 1 retry,
// 0 ignore. Every other character is passed over, so an extended key whose scan code equals one
// of these letters counts as that letter.
int error_win(const char* msg);

} // namespace b800
