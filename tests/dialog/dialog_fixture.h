#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "b800/screen/screen.h"
#include "b800/testing/temporary_folder.h"
#include "support/active_region.h"
#include "support/headless.h"

namespace b800::test {

// Keys fed one at a time: before each key is taken, `look` sees the screen as the dialog left
// it while waiting. Running out of keys throws, as the headless machine does.
inline void feed_keys(std::vector<std::uint16_t> keys, std::function<void()> look) {
    auto remaining = std::make_shared<std::vector<std::uint16_t>>(std::move(keys));
    auto next = std::make_shared<std::size_t>(0);
    pc::current().key_wait = [remaining, next, look](const char* wait) {
        if (*next == remaining->size()) {
            throw std::runtime_error(std::string("no key left for ") + wait);
        }
        look();
        pc::push_key((*remaining)[(*next)++]);
    };
}

inline std::uint16_t key(char c) {
    return pc::key_for_char(static_cast<std::uint8_t>(c));
}

namespace fs = std::filesystem;

// A host folder of its own for one test, removed with everything in it.
using scratch_dir = b800::testing::temporary_folder;

// A fresh colour machine with the screen started.
class dialog_test : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_machine();
        init_qwrite();
    }
};

} // namespace b800::test
