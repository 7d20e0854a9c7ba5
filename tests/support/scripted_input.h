#pragma once
// Keys and mouse events scripted together: the machine's key wait delivers them one at a
// time, in order, each time the program finds nothing to read. A wait with nothing left throws,
// so a test never hangs.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"
#include "support/headless.h"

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
            const auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
        };
    }
    scripted_input(const scripted_input&) = delete;
    scripted_input& operator=(const scripted_input&) = delete;

    void add(std::initializer_list<input_step> steps) {
        for (const input_step& step : steps) {
            steps_.push_back([step] { deliver(step); });
        }
    }
    // A click: press and release of the left button at one cell.
    void click(int col, int row) { add({press(col, row), release(col, row)}); }
    // A click on the first character of the first place the display shows `text`, looked for
    // when the program waits; a text not on the screen fails the test there.
    void click_on(std::string text, int offset = 0) {
        steps_.push_back([text, offset] {
            for (int row = 1; row <= 25; ++row) {
                const auto at = row_text(row).find(text);
                if (at != std::string::npos) {
                    const int col = static_cast<int>(at) + 1 + offset;
                    deliver(press(col, row));
                    deliver(release(col, row));
                    return;
                }
            }
            throw std::runtime_error("no \"" + text + "\" on the screen to click");
        });
    }
    // A step of the test's own, run at a wait.
    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    std::size_t left() const { return steps_.size(); }

  private:
    std::deque<std::function<void()>> steps_;
};

} // namespace b800::test
