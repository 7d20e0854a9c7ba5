#pragma once
// A window that is deleted when its handle goes out of scope, however the scope ends: a key
// wait may throw, and then the window and its save buffer must not stay behind.
#include <utility>

#include "b800/window/window.h"

namespace b800 {

class scoped_window {
  public:
    // Takes the handle win_make or win_center gave; -1 (no window opened) deletes nothing.
    explicit scoped_window(int handle) : handle_(handle) {}
    ~scoped_window() { win_delete(handle_); }
    scoped_window(const scoped_window&) = delete;
    scoped_window& operator=(const scoped_window&) = delete;
    // A moved-from handle deletes nothing; a handle moved onto deletes its own window first.
    scoped_window(scoped_window&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    scoped_window& operator=(scoped_window&& other) noexcept {
        if (this != &other) {
            win_delete(handle_);
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }

    int handle() const { return handle_; }
    bool is_open() const { return handle_ >= 0; }

  private:
    int handle_;
};

} // namespace b800
