/*
 * Reads, sets and counts bits by masking to 16 bits and shifting; single-bit calls build on the
 * same position check, which keeps shift counts within range.
 */
#include "b800/util/bits.h"

#include <climits>

namespace b800 {

namespace {
constexpr unsigned int word_mask = 0xFFFF;
constexpr int word_bits = 16;
// Field masks are built by shifting 16 places within unsigned int.
static_assert(sizeof(unsigned int) * CHAR_BIT > 16);

bool valid_position(int p) {
    return p >= 0 && p < word_bits;
}
} // namespace

unsigned int getbits(unsigned int x, int p, int n) {
    if (n <= 0 || !valid_position(p) || p + 1 < n) {
        return 0;
    }
    // For x = 0xABCD, p = 7, n = 4 the shift by 4 gives 0xABC and the mask keeps 0xC.
    return ((x & word_mask) >> (p + 1 - n)) & ~(word_mask << n);
}

unsigned int getbit(unsigned int x, int p) {
    return valid_position(p) ? ((x & word_mask) >> p) & 1U : 0;
}

unsigned int setbits(unsigned int x, int p, unsigned int n) {
    // Masking last drops whatever n << p pushed past bit 15.
    return (valid_position(p) ? x | (n << p) : x) & word_mask;
}

unsigned int setbit(unsigned int x, int p) {
    return setbits(x, p, 1);
}

int calcbit(unsigned int inbyte, int type) {
    const unsigned int wanted = type == 0 ? 0 : 1;
    int count = 0;
    for (int p = 0; p < word_bits; ++p) {
        if (getbit(inbyte, p) == wanted) {
            ++count;
        }
    }
    return count;
}

} // namespace b800
