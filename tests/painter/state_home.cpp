// Every painter test program keeps its recovery files in a state folder of its own, so that a
// page the user's painter kept is never offered to a test, and no test writes into the user's
// state folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "b800/testing/temporary_folder.h"

namespace {

class own_state_home : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_.emplace("b800-painter-state");
        ::setenv("XDG_STATE_HOME", folder_->root().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        folder_.reset();
    }

  private:
    std::optional<b800::testing::temporary_folder> folder_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new own_state_home);

} // namespace
