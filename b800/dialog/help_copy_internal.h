#pragma once
// Heap copies of the help browser's texts, cut to the length they may keep.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "b800/pc/heap.h"

namespace b800::detail {

// A NUL-terminated copy of at most `limit` characters of `text`, or nullptr when the heap
// cannot supply it.
inline char* help_copy(std::string_view text, std::size_t limit) {
    const std::size_t n = std::min(text.size(), limit);
    auto* copy = static_cast<char*>(pc::heap_alloc(n + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.data(), n);
        copy[n] = '\0';
    }
    return copy;
}

inline void help_release(char*& text) {
    pc::heap_free(text);
    text = nullptr;
}

} // namespace b800::detail
