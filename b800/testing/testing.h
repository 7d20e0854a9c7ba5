#pragma once
// The toolkit's testing library: a headless machine per test, scripted keys, faults on
// purpose, the screen read back cell by cell and compared with golden screens. It needs no
// test framework; <b800/testing/gtest.h> adds GoogleTest matchers and a fixture.
#include "b800/testing/attributes.h"
#include "b800/testing/golden.h"
#include "b800/testing/keys.h"
#include "b800/testing/machine.h"
#include "b800/testing/screen.h"
#include "b800/testing/temporary_folder.h"
