// The heap hook: injected failures and the counters, which belong to one machine.
#include <gtest/gtest.h>

#include "b800/pc/heap.h"
#include "support/headless.h"

namespace b800 {
namespace {

using CoreHeap = test::headless;

TEST_F(CoreHeap, FailNextMakesExactlyThatManyRequestsFail) {
    pc::heap_fail_next(2);
    EXPECT_EQ(pc::heap_alloc(16), nullptr);
    EXPECT_EQ(pc::heap_alloc(0), nullptr); // even a zero-size request fails while injected
    void* p = pc::heap_alloc(16);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(pc::heap_requests(), 3u);
    EXPECT_EQ(pc::heap_live_blocks(), 1);
    pc::heap_free(p);
    pc::heap_free(nullptr);
    EXPECT_EQ(pc::heap_live_blocks(), 0);

    pc::heap_fail_next(5);
    pc::heap_fail_next(0); // ends the injection
    auto block = pc::heap_bytes_alloc(0);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(pc::heap_live_blocks(), 1);
    block.reset();
    EXPECT_EQ(pc::heap_live_blocks(), 0);
}

TEST_F(CoreHeap, AFreshMachineCountsOnlyItsOwnRequestsAndBlocks) {
    auto left_over = pc::heap_bytes_alloc(8);
    ASSERT_NE(left_over, nullptr);
    pc::heap_fail_next(4);
    EXPECT_EQ(pc::heap_alloc(8), nullptr);

    test::fresh_machine();
    EXPECT_EQ(pc::heap_requests(), 0u);
    EXPECT_EQ(pc::heap_live_blocks(), 0);
    auto block = pc::heap_bytes_alloc(8);
    EXPECT_NE(block, nullptr) << "the injection ended with the previous machine";
    EXPECT_EQ(pc::heap_live_blocks(), 1);

    // A block of the previous run may still be released; this run's count stays true.
    left_over.reset();
    EXPECT_EQ(pc::heap_live_blocks(), 1);
    block.reset();
    EXPECT_EQ(pc::heap_live_blocks(), 0);
}

} // namespace
} // namespace b800
