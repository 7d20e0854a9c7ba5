#pragma once
// Keys answered one at a time from a list, for routines called straight from a test (rather
// than run by b800::testing::machine): each time the routine waits for a key with none queued,
// the script records the screen as it stands, lets the test look when a key is left, and
// queues that key. A wait with no key left is recorded too and throws, so a test never hangs.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/headless.h"

namespace b800::test {

class key_script {
  public:
    key_script() = default;
    // Becomes the current machine's key wait. `look` gets the wait's name ("getch", the BIOS
    // keyboard service …) before each key is taken.
    explicit key_script(std::vector<std::uint16_t> keys,
                        std::function<void(const char* wait)> look = {})
        : state_(std::make_shared<state>()) {
        state_->keys = std::move(keys);
        state_->look = std::move(look);
        pc::current().key_wait = [s = state_](const char* wait) {
            s->screens.push_back(shown());
            if (s->next == s->keys.size()) {
                throw std::runtime_error(std::string("no key left in the script for ") + wait);
            }
            if (s->look) {
                s->look(wait);
            }
            pc::push_key(s->keys[s->next++]);
        };
    }

    std::size_t keys_used() const { return state_ ? state_->next : 0; }
    // The screen at each wait, the last one included.
    const std::vector<b800::testing::screen>& screens() const {
        static const std::vector<b800::testing::screen> none;
        return state_ ? state_->screens : none;
    }

  private:
    struct state {
        std::vector<std::uint16_t> keys;
        std::size_t next = 0;
        std::function<void(const char*)> look;
        std::vector<b800::testing::screen> screens;
    };
    std::shared_ptr<state> state_;
};

// A script the test needs nothing back from but its looks.
inline void feed_keys(std::vector<std::uint16_t> keys, std::function<void()> look) {
    key_script(std::move(keys), [look = std::move(look)](const char*) { look(); });
}

} // namespace b800::test
