#pragma once
// Small routines on NUL-terminated 8-bit strings: searching, counting, case, aligning within
// the string's own length, trimming, filling and cutting out a substring. A blank is the space
// character 20h and nothing else; case changes touch only the ASCII letters. None of them
// obtains memory; the caller owns and sizes every buffer.

namespace b800 {

// 0-based position of the first occurrence of `pattern` in `string`, letters compared without
// regard to case; -1 when there is none. An empty pattern is found at 0.
int pos(const char* string, const char* pattern);
// 1-based position of the first exact occurrence of `s2` in `s1`; -1 when there is none. An
// empty `s2` is found at 1.
int strdisp(const char* s1, const char* s2);
// How many characters of `string` equal `ch` (0 for ch = 0).
int strcalc(const char* string, char ch);

void caps(char* string); // a-z become A-Z
void lows(char* string); // A-Z become a-z

// Move the text (first to last non-blank) to the left end, the right end, or the centre of
// the string, keeping its length. Centring puts an odd blank at the end.
void l_align(char* string);
void r_align(char* string);
void c_align(char* string);

// `string` becomes `count` copies of `letter` (empty for count <= 0); needs count + 1 bytes.
void make_string(char* string, char letter, int count);
void trim_left(char* string);
void trim_right(char* string);

// `to` receives up to `length` characters of `from` from 0-based position `first`, cut at the
// end of `from`. A negative `first` leaves `to` untouched; a `length` <= 0 or a `first` at or
// past the end gives the empty string. The strings must not overlap.
void copy(const char* from, char* to, int first, int length);

} // namespace b800
