#include "pc/heap.h"

#include <cstdlib>
#include <unordered_set>

namespace b800::pc {

namespace {
struct heap_state {
    int fail_next = 0;
    std::uint64_t requests = 0;
    // Blocks handed out since the machine started, so that releasing a block of an earlier
    // run does not count against this one.
    std::unordered_set<void*> live;
};
// Never destroyed, so that blocks released during static destruction still find it.
heap_state& state() {
    static auto* s = new heap_state;
    return *s;
}
} // namespace

void* heap_alloc(std::size_t size) {
    auto& s = state();
    ++s.requests;
    if (s.fail_next > 0) {
        --s.fail_next;
        return nullptr;
    }
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        s.live.insert(p);
    }
    return p;
}

void heap_free(void* p) {
    if (p != nullptr) {
        state().live.erase(p);
        std::free(p);
    }
}

void heap_fail_next(int count) {
    state().fail_next = count < 0 ? 0 : count;
}
std::uint64_t heap_requests() {
    return state().requests;
}
std::int64_t heap_live_blocks() {
    return static_cast<std::int64_t>(state().live.size());
}

// Called when a machine starts: injections and counters begin anew. Blocks still live belong to
// the previous run; they stay valid but are no longer counted.
void reset_heap() {
    state() = heap_state{};
}

} // namespace b800::pc
