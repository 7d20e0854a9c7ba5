#pragma once
// Keys and mouse events scripted together: the machine's key wait delivers them one at a
// time, in order, each time the program finds nothing to read. A wait with nothing left throws,
// so a test never hangs.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"

namespace b800::test {

struct input_step {
    enum class kind { key, press, release, move, wheel } what = kind::key;
    std::uint16_t key = 0;
    int button = pc::mouse_left;
    int col = 1; // 1-based cell of the display
    int row = 1;
    int wheel = 0;
};

inline input_step key(std::uint16_t code) {
    return {input_step::kind::key, code};
}
inline input_step press(int col, int row, int button = pc::mouse_left) {
    return {input_step::kind::press, 0, button, col, row};
}
inline input_step release(int col, int row, int button = pc::mouse_left) {
    return {input_step::kind::release, 0, button, col, row};
}
inline input_step move(int col, int row) {
    return {input_step::kind::move, 0, pc::mouse_left, col, row};
}
// Negative steps turn the wheel away from the user (up).
inline input_step wheel(int steps, int col, int row) {
    return {input_step::kind::wheel, 0, pc::mouse_left, col, row, steps};
}

inline void deliver(const input_step& step) {
    switch (step.what) {
    case input_step::kind::key:
        pc::push_key(step.key);
        break;
    case input_step::kind::press:
        pc::mouse_press(step.button, step.col, step.row);
        break;
    case input_step::kind::release:
        pc::mouse_release(step.button, step.col, step.row);
        break;
    case input_step::kind::move:
        pc::mouse_move(step.col, step.row);
        break;
    case input_step::kind::wheel:
        pc::mouse_wheel(step.wheel, step.col, step.row);
        break;
    }
}

// Replaces the current machine's key wait with one that delivers `steps`, one per wait.
class scripted_input {
  public:
    scripted_input() {
        pc::current().key_wait = [this](const char* wait) {
            if (steps_.empty()) {
                throw std::runtime_error(std::string("no input scripted for ") + wait);
            }
            const input_step step = steps_.front();
            steps_.pop_front();
            deliver(step);
        };
    }
    scripted_input(const scripted_input&) = delete;
    scripted_input& operator=(const scripted_input&) = delete;

    void add(std::initializer_list<input_step> steps) { steps_.insert(steps_.end(), steps); }
    // A click: press and release of the left button at one cell.
    void click(int col, int row) { add({press(col, row), release(col, row)}); }
    std::size_t left() const { return steps_.size(); }

  private:
    std::deque<input_step> steps_;
};

} // namespace b800::test
