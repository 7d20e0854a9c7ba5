#include "b800/dialog/error_handler.h"

#include <array>
#include <cstdio>

#include "b800/pc/console.h"
#include "b800/pc/dos.h"

namespace b800 {

namespace {

// What each DOS critical-error code means, indexed by the code.
constexpr std::array<const char*, 13> critical_phrases = {
    "write-protected",      // CE_WRITE_PROTECT
    "unknown unit",         // CE_UNKNOWN_UNIT
    "not ready",            // CE_NOT_READY
    "unknown command",      // CE_UNKNOWN_COMMAND
    "data error",           // CE_DATA_ERROR
    "bad request",          // CE_BAD_REQUEST
    "seek error",           // CE_SEEK_ERROR
    "unknown media type",   // CE_UNKNOWN_MEDIA
    "sector not found",     // CE_SECTOR_NOT_FOUND
    "printer out of paper", // CE_OUT_OF_PAPER
    "write fault",          // CE_WRITE_FAULT
    "read fault",           // CE_READ_FAULT
    "general failure",      // CE_GENERAL_FAILURE
};

constexpr int device_error_retn = 2;

// The text shown for a disk error; snprintf keeps it within the buffer.
std::array<char, 80> message{};

void build_disk_message(int errval, int ax) {
    const int drive = ax & 0xFF;
    const char letter = drive < 26 ? static_cast<char>('A' + drive) : '?';
    const int code = errval & 0xFF;
    if (code < static_cast<int>(critical_phrases.size())) {
        std::snprintf(message.data(), message.size(), "Drive %c: %s - Abort, Retry, Ignore? ",
                      letter, critical_phrases[code]);
    } else {
        std::snprintf(message.data(), message.size(),
                      "Drive %c: critical error %02Xh - Abort, Retry, Ignore? ", letter, code);
    }
}

} // namespace

int error_win(const char* msg) {
    cputs(msg);
    for (;;) {
        switch (getch()) {
        case 'A':
        case 'a':
            return 2;
        case 'R':
        case 'r':
            return 1;
        case 'I':
        case 'i':
            return 0;
        default:
            break;
        }
    }
}

int error_handler(int errval, int ax, int /*bp*/, int /*si*/) {
    if ((ax & 0x8000) != 0) {
        error_win("Device error");
        hardretn(device_error_retn);
    }
    build_disk_message(errval, ax);
    hardresume(error_win(message.data()));
}

} // namespace b800
