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

void exit_with_line(const char* line, int status) {
    if (auto* interceptor = host().exit_interceptor) {
        interceptor(line, status);
    }
    if (auto* cleanup = std::exchange(host().exit_cleanup, nullptr)) {
        cleanup();
    }
    std::puts(line);
    std::fflush(stdout);
    std::exit(status);
}

} // namespace b800::pc
