#include "b800/pc/process.h"

#include <cstdio>
#include <cstdlib>

namespace b800::pc {

namespace {
void (*exit_cleanup)() = nullptr;
} // namespace

void set_exit_cleanup(void (*cleanup)()) {
    exit_cleanup = cleanup;
}

void exit_with_line(const char* line, int status) {
    if (auto* cleanup = exit_cleanup) {
        exit_cleanup = nullptr;
        cleanup();
    }
    std::puts(line);
    std::fflush(stdout);
    std::exit(status);
}

} // namespace b800::pc
