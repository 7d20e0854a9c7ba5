#pragma once
// The one allocation point for the toolkit's scratch memory, save buffers and copies. A test can
// make the next N requests fail, so every "cannot be obtained" path runs for real. The
// injection and the counts belong to the current machine and begin anew with the next one.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace b800::pc {

// Returns nullptr when the request fails (injected or real). Zero-size requests succeed.
void* heap_alloc(std::size_t size);
void heap_free(void* p);

// The next `count` requests fail; 0 ends the injection.
void heap_fail_next(int count);
// The next `successes` requests are served as usual, then `count` fail; heap_fail_next(0)
// ends this injection too.
void heap_fail_after(std::uint64_t successes, int count);
// Requests served (successful or not) since the machine started; lets a test aim a failure.
std::uint64_t heap_requests();
// Blocks the current machine handed out and that are not yet released. A block of an earlier
// machine may still be released; it counts for neither.
std::int64_t heap_live_blocks();

struct heap_deleter {
    void operator()(void* p) const { heap_free(p); }
};
// A block from the heap hook, released when it goes out of scope.
using heap_bytes = std::unique_ptr<std::uint8_t[], heap_deleter>;
inline heap_bytes heap_bytes_alloc(std::size_t size) {
    return heap_bytes(static_cast<std::uint8_t*>(heap_alloc(size)));
}

} // namespace b800::pc
