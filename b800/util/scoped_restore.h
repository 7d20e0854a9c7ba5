#pragma once
// A saved value put back when the scope ends, however it ends (a key wait may throw).
#include <utility>

namespace b800 {

// Keeps a copy of `target` and writes it back on destruction. The second form also sets
// `target` to `value` for the scope.
template <class T> class scoped_restore {
  public:
    explicit scoped_restore(T& target) : target_(target), saved_(target) {}
    scoped_restore(T& target, T value) : scoped_restore(target) { target_ = std::move(value); }
    ~scoped_restore() { target_ = std::move(saved_); }
    scoped_restore(const scoped_restore&) = delete;
    scoped_restore& operator=(const scoped_restore&) = delete;

  private:
    T& target_;
    T saved_;
};

} // namespace b800
