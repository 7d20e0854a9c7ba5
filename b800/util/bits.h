#pragma once
// Bit fields of 16-bit values. Bit positions count from 0 (least significant) to 15; only the
// low 16 bits of an argument take part and every result fits in 16 bits.
//
// Outside the ranges the field and bit routines are meant for (0 <= n <= 16, n - 1 <= p <= 15
// for getbits; 0 <= p <= 15 otherwise) there is no such bit: getbits and getbit give 0, setbit
// and setbits give x unchanged.

namespace b800 {

// The n-bit field of x whose most significant bit is bit p, moved down to bit 0.
unsigned int getbits(unsigned int x, int p, int n);
// Bit p of x: 0 or 1.
unsigned int getbit(unsigned int x, int p);
// x OR (n << p): the bits of n moved up by p places are added to x; bits moved past bit 15
// are dropped.
unsigned int setbits(unsigned int x, int p, unsigned int n);
// x with bit p set.
unsigned int setbit(unsigned int x, int p);
// How many of the 16 bits of inbyte are 0 (type 0) or 1 (any other type).
int calcbit(unsigned int inbyte, int type);

} // namespace b800
