#pragma once
// An allocator whose memory comes from the system zeroed (calloc) and whose elements are not
// written again when made: a large buffer that a program mostly never touches costs no
// resident memory until its pages are used. For buffers made at their size once: an element
// made again in memory that held another would keep the old bytes.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace b800::pc {

template <class T> struct zeroed_allocator {
    using value_type = T;

    zeroed_allocator() = default;
    template <class U> explicit zeroed_allocator(const zeroed_allocator<U>& /*other*/) {}

    T* allocate(std::size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t /*n*/) { std::free(p); }

    // A value-made element of a trivial type is zero, as calloc left it.
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    bool operator==(const zeroed_allocator& /*other*/) const = default;
};

} // namespace b800::pc
