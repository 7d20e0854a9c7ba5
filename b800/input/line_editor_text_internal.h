#pragma once
// The working copy both line editors edit, so that the caller's text changes only on Enter.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "b800/pc/heap.h"

namespace b800::detail {

class working_text {
  public:
    // A text longer than maxchar on entry may be edited at its length but not made longer, so
    // copying it back never writes beyond what the caller's buffer already held.
    working_text(const char* str, int maxchar, int spare)
        : limit_(
              std::max({std::min(maxchar, longest_text), static_cast<int>(std::strlen(str)), 0})),
          block_size_(static_cast<std::size_t>(limit_) + 1 + static_cast<std::size_t>(spare)),
          block_(pc::heap_bytes_alloc(block_size_)) {
        if (block_) {
            std::memset(block_.get(), 0, block_size_);
            std::strcpy(text(), str);
        }
    }

    bool obtained() const { return block_ != nullptr; }
    char* text() { return reinterpret_cast<char*>(block_.get()); }
    int length() { return static_cast<int>(std::strlen(text())); }
    int limit() const { return limit_; }
    bool full() { return length() >= limit_; }
    void copy_to(char* str) { std::strcpy(str, text()); }

  private:
    // Lengths are 16-bit values: a larger limit is held there, so no size computed from it
    // overflows.
    static constexpr int longest_text = 0x7FFF;
    int limit_;
    std::size_t block_size_; // the text, its terminator and the spare bytes
    pc::heap_bytes block_;
};

} // namespace b800::detail
