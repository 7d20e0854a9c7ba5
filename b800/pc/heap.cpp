/*
 * Puts a header with the current machine's run number in front of each block, hands out the memory
 * behind it, and steps back to the header on release. The current machine's injection counters are
 * consulted before malloc.
 */
#include "b800/pc/heap.h"

#include <cstddef>
#include <cstdlib>

#include "b800/pc/machine.h"

namespace b800::pc {

namespace {
// Each block remembers the run that obtained it, so that releasing a block a previous machine
// handed out leaves the current machine's count alone.
struct alignas(std::max_align_t) block_header {
    std::uint64_t run;
};

block_header* header_of(void* p) {
    return static_cast<block_header*>(p) - 1;
}
} // namespace

void* heap_alloc(std::size_t size) {
    machine& m = current();
    ++m.heap.requests;
    // With serve_first 2 and fail_next 1, two requests go through and the third fails.
    if (m.heap.serve_first > 0) {
        --m.heap.serve_first;
    } else if (m.heap.fail_next > 0) {
        --m.heap.fail_next;
        return nullptr;
    }
    // Without this check the sum below could wrap and give a block that is too small.
    if (size > SIZE_MAX - sizeof(block_header)) {
        return nullptr;
    }
    auto* header = static_cast<block_header*>(std::malloc(sizeof(block_header) + size));
    if (header == nullptr) {
        return nullptr;
    }
    header->run = m.run;
    ++m.heap.live;
    return header + 1;
}

void heap_free(void* p) {
    if (p == nullptr) {
        return;
    }
    block_header* header = header_of(p);
    machine& m = current();
    if (header->run == m.run) {
        --m.heap.live;
    }
    std::free(header);
}

void heap_fail_next(int count) {
    current().heap.fail_next = count < 0 ? 0 : count;
    current().heap.serve_first = 0;
}
void heap_fail_after(std::uint64_t successes, int count) {
    heap_fail_next(count);
    // Set after heap_fail_next, which clears serve_first.
    current().heap.serve_first = count > 0 ? successes : 0;
}
std::uint64_t heap_requests() {
    return current().heap.requests;
}
std::int64_t heap_live_blocks() {
    return current().heap.live;
}

} // namespace b800::pc
