#include "b800/pc/heap.h"

#include <cstdlib>

namespace b800::pc {

namespace {
struct heap_state {
    int fail_next = 0;
    std::uint64_t serve_first = 0; // requests still served before fail_next begins
    std::uint64_t requests = 0;
    std::int64_t live = 0;
};
heap_state& state() {
    static heap_state s;
    return s;
}
} // namespace

void* heap_alloc(std::size_t size) {
    auto& s = state();
    ++s.requests;
    if (s.serve_first > 0) {
        --s.serve_first;
    } else if (s.fail_next > 0) {
        --s.fail_next;
        return nullptr;
    }
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        ++s.live;
    }
    return p;
}

void heap_free(void* p) {
    if (p != nullptr) {
        --state().live;
        std::free(p);
    }
}

void heap_fail_next(int count) {
    state().fail_next = count < 0 ? 0 : count;
    state().serve_first = 0;
}
void heap_fail_after(std::uint64_t successes, int count) {
    heap_fail_next(count);
    state().serve_first = count > 0 ? successes : 0;
}
std::uint64_t heap_requests() {
    return state().requests;
}
std::int64_t heap_live_blocks() {
    return state().live;
}

// Called when a machine starts: injections and the request count begin anew. The live count
// carries on, since blocks of the previous run may still be released.
void reset_heap() {
    state().fail_next = 0;
    state().serve_first = 0;
    state().requests = 0;
}

} // namespace b800::pc
