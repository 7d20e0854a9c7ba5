/*
 * Drives the bit routines through tables of inputs and expected results, treating a value as
 * sixteen bits numbered from 0 at the low end. Rows outside that range pin down what a bad
 * position gives: 0 when reading, the unchanged value when setting. A failed row prints its inputs
 * and the loop goes on to the next.
 */
#include "b800/util/bits.h"

#include <gtest/gtest.h>

#include <climits>

namespace b800 {
namespace {

TEST(Bits, GetbitsReadsTheFieldBelowBitP) {
    struct field_case {
        unsigned int x;
        int p;
        int n;
        unsigned int result;
    };
    // p is the highest bit of the field and n its width, counted downwards. For 0xB5, 7, 4 the
    // field is bits 7 to 4, which is 1011 or 0xB.
    const field_case cases[] = {
        {0xB5, 7, 4, 0xB},
        {0xB5, 3, 4, 0x5},
        {0xB5, 15, 16, 0xB5},
        {0xB5, 15, 8, 0},
        {0xB5, 5, 0, 0},
        {0xFFFF, 15, 16, 0xFFFF},
        {0x8001, 15, 1, 1},
        {0x8001, 0, 1, 1},
        {0xABCD, 11, 8, 0xBC},
        {0x1FFFF, 15, 16, 0xFFFF}, // only the low 16 bits take part
        // Outside the ranges there is no such field.
        {0xFFFF, 2, 4, 0},
        {0xFFFF, 16, 1, 0},
        {0xFFFF, -1, 0, 0},
        {0xFFFF, 15, 17, 0},
        {0xFFFF, 15, -1, 0},
        {0xFFFF, INT_MAX, INT_MAX, 0},
        {0xFFFF, INT_MIN, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getbits(c.x, c.p, c.n), c.result) << std::hex << c.x << " " << c.p << " " << c.n;
    }
}

TEST(Bits, SingleBitsAndFields) {
    struct bit_case {
        unsigned int x;
        int p;
        unsigned int get;
        unsigned int set;
    };
    const bit_case cases[] = {
        {0x8000, 15, 1, 0x8000},
        {0x8000, 14, 0, 0xC000},
        {0, 3, 0, 8},
        {8, 3, 1, 8},
        {0, 0, 0, 1},
        {0x1FFFF, 0, 1, 0xFFFF},
        {0, 16, 0, 0},
        {0, -1, 0, 0},
        {0x10000, 0, 0, 1},
        {0xFFFF, 31, 0, 0xFFFF},
        {5, INT_MIN, 0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getbit(c.x, c.p), c.get) << std::hex << c.x << " " << std::dec << c.p;
        EXPECT_EQ(setbit(c.x, c.p), c.set) << std::hex << c.x << " " << std::dec << c.p;
    }

    struct field_case {
        unsigned int x;
        int p;
        unsigned int n;
        unsigned int result;
    };
    // n is moved up by p and merged into x, so bits already set stay set: 3 moved up by 8 is
    // 0x300, and with 0xF0 that gives 0x3F0.
    const field_case fields[] = {
        {0xF0, 8, 3, 0x3F0},
        {0xFF, 4, 1, 0xFF},
        {0, 0, 0xFFFF, 0xFFFF},
        {0x00FF, 12, 0x3F, 0xF0FF}, // bits moved past bit 15 are dropped
        {1, 16, 1, 1},
        {1, -2, 1, 1},
        {0, 15, 0x10001, 0x8000},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(setbits(f.x, f.p, f.n), f.result) << std::hex << f.x << " " << f.n;
    }
}

TEST(Bits, CalcbitCountsZerosOrOnesOfSixteenBits) {
    struct count_case {
        unsigned int value;
        int type;
        int count;
    };
    // Type 0 counts zeros, and the other types used here, negative ones included, count ones.
    const count_case cases[] = {
        {0xF0, 1, 4}, {0xF0, 0, 12}, {0, 0, 16},     {0xFFFF, 7, 16},
        {0x30, 1, 2}, {0x30, -1, 2}, {0x8001, 1, 2}, {0x10000, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calcbit(c.value, c.type), c.count) << std::hex << c.value << " " << c.type;
    }
    for (unsigned int v = 0; v <= 0xFFFF; v += 0x1357) {
        EXPECT_EQ(calcbit(v, 0) + calcbit(v, 1), 16) << std::hex << v;
    }
}

} // namespace
} // namespace b800
