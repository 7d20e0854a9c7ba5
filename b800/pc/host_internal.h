#pragma once
// What a host backend (such as the terminal) attaches to the process rather than to one run:
// it reaches every machine the program starts while the backend runs, so it is the one thing
// that starting a machine does not replace.
#include <functional>

namespace b800::pc {

struct host_attachment {
    // Where key waits go; empty: the headless default, which throws.
    std::function<void(const char* wait)> key_source;
    // A look at the host's input without waiting; empty: the host has none (headless).
    std::function<void()> input_poll;
    // Undone before the program ends with a last line.
    void (*exit_cleanup)() = nullptr;
    // Where exit_with_line goes instead, such as a test run that reports the program's end.
    void (*exit_interceptor)(const char* line, int status) = nullptr;
};

host_attachment& host();

} // namespace b800::pc
