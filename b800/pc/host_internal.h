#pragma once
// What a host backend (such as the terminal) attaches to the process rather than to one run:
// it reaches every machine the program starts while the backend runs, so it is the one thing
// that starting a machine does not replace.
#include <functional>

namespace b800::pc {

struct host_attachment {
    // Where key waits go; empty: the headless default, which throws.
    std::function<void(const char* wait)> key_source;
    // Undone before the program ends with a last line.
    void (*exit_cleanup)() = nullptr;
};

host_attachment& host();

} // namespace b800::pc
