#pragma once
// Programs that run until a key ends them are checked while they wait for a key: each step of a
// script runs when the program finds the key buffer empty, looks at the screen and queues more
// keys. A wait with no step left throws, so a test never hangs.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "support/headless.h"

namespace b800::test {

// A test on a fresh machine whose waits for a key run the steps; subclasses call init_qwrite
// themselves where they need the screen.
class key_wait_steps : public headless {
  protected:
    void SetUp() override {
        headless::SetUp();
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
