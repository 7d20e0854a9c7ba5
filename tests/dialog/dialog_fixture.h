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
#include "support/key_script.h"

namespace b800::test {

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
