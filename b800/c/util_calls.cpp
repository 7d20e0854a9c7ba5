// The string and bit helpers with C linkage: each hands its arguments to the C++ routine of
// the same name.
#include "b800/c.h"
#include "b800/util/bits.h"
#include "b800/util/strings.h"

int pos(const char* string, const char* pattern) {
    return b800::pos(string, pattern);
}
int strdisp(const char* s1, const char* s2) {
    return b800::strdisp(s1, s2);
}
int strcalc(const char* string, char ch) {
    return b800::strcalc(string, ch);
}
// This and the align and trim helpers return nothing and take a plain char*, so the result lands
// in the caller's own text; a string literal must not be passed.
void caps(char* string) {
    b800::caps(string);
}
void lows(char* string) {
    b800::lows(string);
}
void l_align(char* string) {
    b800::l_align(string);
}
void r_align(char* string) {
    b800::r_align(string);
}
void c_align(char* string) {
    b800::c_align(string);
}
// No buffer size is passed, so the caller has to provide room for count characters and the
// terminator.
void make_string(char* string, char letter, int count) {
    b800::make_string(string, letter, count);
}
void trim_left(char* string) {
    b800::trim_left(string);
}
void trim_right(char* string) {
    b800::trim_right(string);
}
// The source comes before the destination, the reverse of strcpy; const guards from, so a swapped
// call is noticed if the source is const.
void copy(const char* from, char* to, int first, int length) {
    b800::copy(from, to, first, length);
}

unsigned int getbits(unsigned int x, int p, int n) {
    return b800::getbits(x, p, n);
}
unsigned int getbit(unsigned int x, int p) {
    return b800::getbit(x, p);
}
unsigned int setbits(unsigned int x, int p, unsigned int n) {
    return b800::setbits(x, p, n);
}
unsigned int setbit(unsigned int x, int p) {
    return b800::setbit(x, p);
}
int calcbit(unsigned int inbyte, int type) {
    return b800::calcbit(inbyte, type);
}
