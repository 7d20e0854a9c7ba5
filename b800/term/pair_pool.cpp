/*
 * Finds a colour pair by one pass over the slots, each counting the cells that show it. A slot
 * whose count falls to zero keeps its colours, so the same combination can return without being
 * redefined.
 */
#include "b800/term/pair_pool_internal.h"

namespace b800::term {

pair_pool::pair_pool(int capacity) : slots_(capacity > 0 ? capacity : 0) {}

pair_pool::grant pair_pool::acquire(int fg, int bg) {
    slot* unused = nullptr;
    slot* same_bg = nullptr;
    for (auto& s : slots_) {
        if (s.defined && s.fg == fg && s.bg == bg) {
            ++s.cells;
            return {static_cast<int>(&s - slots_.data()) + 1, false};
        }
        // Only remembered, since a later slot may already hold exactly these colours.
        if (unused == nullptr && (!s.defined || s.cells == 0)) {
            unused = &s;
        }
        if (same_bg == nullptr && s.defined && s.bg == bg) {
            same_bg = &s;
        }
    }
    if (unused != nullptr) {
        *unused = {fg, bg, 1, true};
        return {static_cast<int>(unused - slots_.data()) + 1, true};
    }
    if (slots_.empty()) {
        return {0, false};
    }
    slot& nearest = same_bg != nullptr ? *same_bg : slots_.front();
    ++nearest.cells;
    return {static_cast<int>(&nearest - slots_.data()) + 1, false};
}

void pair_pool::release(int pair) {
    // Ignores pair 0, which acquire grants when there are no slots.
    if (pair >= 1 && pair <= static_cast<int>(slots_.size()) && slots_[pair - 1].cells > 0) {
        --slots_[pair - 1].cells;
    }
}

} // namespace b800::term
