#pragma once
// Forms run until Enter, so the checks happen while they wait for a key: each step of a script
// runs when the program finds the key buffer empty, looks at the screen and queues more keys.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "input/field.h"
#include "screen/screen.h"
#include "support/headless.h"
#include "window/window.h"

namespace b800::test {

class field_test : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_machine();
        init_qwrite();
        pc::current().key_wait = [this](const char* wait) {
            if (steps_.empty()) {
                throw std::runtime_error(std::string("no key queued for ") + wait);
            }
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
        };
    }

    // Adds a step that runs when the program next waits for a key with none queued.
    void at_wait(std::function<void()> step) { steps_.push_back(std::move(step)); }
    bool all_steps_ran() const { return steps_.empty(); }

  private:
    std::deque<std::function<void()>> steps_;
};

} // namespace b800::test
