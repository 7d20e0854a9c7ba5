#pragma once
// Forms run until Enter, so the checks happen while they wait for a key, step by step.
#include "b800/input/field.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "support/key_wait_steps.h"

namespace b800::test {

class field_test : public key_wait_steps {
  protected:
    void SetUp() override {
        key_wait_steps::SetUp();
        init_qwrite();
    }
};

} // namespace b800::test
