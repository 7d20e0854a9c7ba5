#include "b800/term/pair_pool_internal.h"

#include <gtest/gtest.h>

namespace b800::term {
namespace {

TEST(PairPool, SameColoursShareOnePair) {
    pair_pool pool(4);
    const auto first = pool.acquire(1, 2);
    EXPECT_TRUE(first.define);
    EXPECT_GE(first.pair, 1);
    const auto again = pool.acquire(1, 2);
    EXPECT_EQ(again.pair, first.pair);
    EXPECT_FALSE(again.define);
    EXPECT_NE(pool.acquire(2, 1).pair, first.pair);
}

TEST(PairPool, PairsNoCellShowsAreReused) {
    // The Linux console: 63 pairs for 64 combinations of 8 colours.
    pair_pool pool(63);
    int pair_of[8][8];
    for (int fg = 0; fg < 8; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            if (fg == 7 && bg == 7) {
                continue;
            }
            pair_of[fg][bg] = pool.acquire(fg, bg).pair;
            EXPECT_GE(pair_of[fg][bg], 1);
            EXPECT_LE(pair_of[fg][bg], 63);
        }
    }
    // All in use: the last combination borrows a pair of its background.
    const auto borrowed = pool.acquire(7, 7);
    EXPECT_FALSE(borrowed.define);
    EXPECT_EQ(borrowed.pair, pair_of[0][7]);
    pool.release(borrowed.pair);
    // Once the cells of one combination are gone, its pair is redefined for the new one.
    pool.release(pair_of[3][5]);
    const auto fresh = pool.acquire(7, 7);
    EXPECT_TRUE(fresh.define);
    EXPECT_EQ(fresh.pair, pair_of[3][5]);
    // A pair still on screen keeps its colours.
    EXPECT_EQ(pool.acquire(0, 0).pair, pair_of[0][0]);
    EXPECT_FALSE(pool.acquire(0, 0).define);
}

TEST(PairPool, NoPairsMeansTheDefaultColours) {
    pair_pool pool(0);
    const auto grant = pool.acquire(3, 4);
    EXPECT_EQ(grant.pair, 0);
    EXPECT_FALSE(grant.define);
    pool.release(0);
}

} // namespace
} // namespace b800::term
