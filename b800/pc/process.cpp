/*
 * Ends the program by way of two optional hooks kept in host(). The interceptor comes first and
 * may throw, which leaves the cleanup still set and the process running; if it returns, the ending
 * goes on to std::exit.
 */
#include "b800/pc/process.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "b800/pc/host_internal.h"

namespace b800::pc {

void set_exit_cleanup(void (*cleanup)()) {
    host().exit_cleanup = cleanup;
}

void set_exit_interceptor(void (*interceptor)(const char* line, int status)) {
    host().exit_interceptor = interceptor;
}

namespace {
[[noreturn]] void exit_writing(std::FILE* stream, const char* line, int status) {
    if (auto* interceptor = host().exit_interceptor) {
        interceptor(line, status);
    }
    // The slot is emptied before the call, so a cleanup that itself ends the program through here
    // is not run a second time.
    if (auto* cleanup = std::exchange(host().exit_cleanup, nullptr)) {
        cleanup();
    }
    std::fputs(line, stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    std::exit(status);
}
} // namespace

void exit_with_line(const char* line, int status) {
    exit_writing(stdout, line, status);
}

void exit_with_error(const char* line, int status) {
    exit_writing(stderr, line, status);
}

void end_program(int status) {
    if (auto* interceptor = host().exit_interceptor) {
        interceptor("", status);
    }
    std::exit(status);
}

} // namespace b800::pc
