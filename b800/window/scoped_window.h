#pragma once
// A window that is deleted when its handle goes out of scope, however the scope ends: a key
// wait may throw, and then the window and its save buffer must not stay behind.
#include "b800/window/window.h"

namespace b800 {

class scoped_window {
  public:
    // Takes the handle win_make or win_center gave; -1 (no window opened) deletes nothing.
    explicit scoped_window(int handle) : handle_(handle) {}
    ~scoped_window() { win_delete(handle_); }
    scoped_window(const scoped_window&) = delete;
    scoped_window& operator=(const scoped_window&) = delete;

    int handle() const { return handle_; }
    bool is_open() const { return handle_ >= 0; }

  private:
    int handle_;
};

} // namespace b800
