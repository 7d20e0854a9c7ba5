#include "b800/pc/process.h"

#include <cstdio>
#include <cstdlib>

namespace b800::pc {

namespace {
void (*exit_cleanup)() = nullptr;
void (*exit_interceptor)(const char*, int) = nullptr;
} // namespace

void set_exit_cleanup(void (*cleanup)()) {
    exit_cleanup = cleanup;
}

void set_exit_interceptor(void (*interceptor)(const char* line, int status)) {
    exit_interceptor = interceptor;
}

void exit_with_line(const char* line, int status) {
    if (auto* interceptor = exit_interceptor) {
        interceptor(line, status);
    }
    if (auto* cleanup = exit_cleanup) {
        exit_cleanup = nullptr;
        cleanup();
    }
    std::puts(line);
    std::fflush(stdout);
    std::exit(status);
}

} // namespace b800::pc
