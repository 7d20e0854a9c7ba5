/*
 * Single-character edits made in place on a C string, whose length is measured afresh by each
 * call, so no length is kept between calls.
 */
#include "b800/input/edit.h"

#include <cstring>

namespace b800 {

namespace {
int length_of(const char* string) {
    return static_cast<int>(std::strlen(string));
}
} // namespace

void appendch(char* string, char ch) {
    const int n = length_of(string);
    string[n] = ch;
    string[n + 1] = '\0';
}

void insertch(char* string, char ch, int pos) {
    const int n = length_of(string);
    if (pos < 0 || pos > n) {
        return;
    }
    // For "abc" and pos 1 this is 3 bytes: b, c and the terminator.
    const int moved = n - pos + 1; // the terminator too
    std::memmove(string + pos + 1, string + pos, static_cast<std::size_t>(moved));
    string[pos] = ch;
}

void delmidch(char* string, int pos) {
    const int n = length_of(string);
    if (pos < 0 || pos >= n) {
        return;
    }
    // For "abc" and pos 1, n - pos = 2 bytes move: c and the terminator.
    std::memmove(string + pos, string + pos + 1, static_cast<std::size_t>(n - pos));
}

void overwrite(char* string, char ch, int pos) {
    if (pos < 0 || pos >= length_of(string)) {
        return;
    }
    string[pos] = ch;
}

void dellastch(char* string) {
    const int n = length_of(string);
    if (n > 0) {
        string[n - 1] = '\0';
    }
}

} // namespace b800
