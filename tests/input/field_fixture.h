#pragma once
// Forms run until Enter, so the checks happen while they wait for a key, step by step.
#include "input/field.h"
#include "screen/screen.h"
#include "support/key_wait_steps.h"
#include "window/window.h"

namespace b800::test {

class field_test : public key_wait_steps {
  protected:
    void SetUp() override {
        key_wait_steps::SetUp();
        init_qwrite();
    }
};

} // namespace b800::test
