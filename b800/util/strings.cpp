/*
 * Searches, folds, aligns and cuts NUL-terminated strings, mostly in place. The three aligning
 * routines share one path: find_text measures the text between the outer blanks, the caller picks
 * a new start, and place_text moves the text there and blanks the rest. String lengths come from
 * the terminator, so each input must have one.
 */
#include "b800/util/strings.h"

#include <cstring>

namespace b800 {

namespace {
constexpr char blank = ' ';

unsigned char upper(char c) {
    // Going through unsigned char keeps bytes above 7Fh out of the letter range and returns them
    // unchanged.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

unsigned char lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Where the text of a string lies: its first non-blank and one past its last non-blank. A
// string of blanks only (or empty) has an empty text at its end.
struct text_span {
    std::size_t length;
    std::size_t first;
    std::size_t end;
};

text_span find_text(const char* string) {
    const std::size_t n = std::strlen(string);
    std::size_t first = 0;
    while (first < n && string[first] == blank) {
        ++first;
    }
    std::size_t end = n;
    // Stopping at first keeps end from passing below it when the string is all blanks.
    while (end > first && string[end - 1] == blank) {
        --end;
    }
    return {n, first, end};
}

// Puts the text at `to` with blanks around it, leaving the terminator where it was.
void place_text(char* string, const text_span& t, std::size_t to) {
    const std::size_t text = t.end - t.first;
    // The text moves before the blanks are written, since they may cover its old place; old and
    // new places may overlap, hence memmove.
    std::memmove(string + to, string + t.first, text);
    std::memset(string, blank, to);
    std::memset(string + to + text, blank, t.length - to - text);
}
} // namespace

int pos(const char* string, const char* pattern) {
    const std::size_t n = std::strlen(string);
    const std::size_t m = std::strlen(pattern);
    // Written as i + m <= n because n - m would wrap when the pattern is the longer one.
    for (std::size_t i = 0; i + m <= n; ++i) {
        std::size_t j = 0;
        while (j < m && upper(string[i + j]) == upper(pattern[j])) {
            ++j;
        }
        if (j == m) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int strdisp(const char* s1, const char* s2) {
    const char* found = std::strstr(s1, s2);
    return found == nullptr ? -1 : static_cast<int>(found - s1) + 1;
}

int strcalc(const char* string, char ch) {
    int count = 0;
    for (; *string != '\0'; ++string) {
        if (*string == ch) {
            ++count;
        }
    }
    return count;
}

void caps(char* string) {
    for (; *string != '\0'; ++string) {
        *string = static_cast<char>(upper(*string));
    }
}

void lows(char* string) {
    for (; *string != '\0'; ++string) {
        *string = static_cast<char>(lower(*string));
    }
}

void l_align(char* string) {
    place_text(string, find_text(string), 0);
}

void r_align(char* string) {
    const text_span t = find_text(string);
    // In a string of 7 with a text of 2, the text starts at 5.
    place_text(string, t, t.length - (t.end - t.first));
}

void c_align(char* string) {
    const text_span t = find_text(string);
    // A length of 5 with a text of 2 gives 3 / 2 = 1: one blank before, two after.
    place_text(string, t, (t.length - (t.end - t.first)) / 2);
}

void make_string(char* string, char letter, int count) {
    // A negative count becomes 0 before it could turn into a huge unsigned size.
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    std::memset(string, letter, n);
    string[n] = '\0';
}

void trim_left(char* string) {
    std::size_t skip = 0;
    while (string[skip] == blank) {
        ++skip;
    }
    if (skip > 0) {
        // The extra byte carries the terminator along; for a string of blanks it is the only byte
        // moved.
        std::memmove(string, string + skip, std::strlen(string + skip) + 1);
    }
}

void trim_right(char* string) {
    std::size_t n = std::strlen(string);
    while (n > 0 && string[n - 1] == blank) {
        string[--n] = '\0';
    }
}

void copy(const char* from, char* to, int first, int length) {
    if (first < 0) {
        return;
    }
    const std::size_t n = std::strlen(from);
    const auto start = static_cast<std::size_t>(first);
    std::size_t count = 0;
    if (length > 0 && start < n) {
        // Comparing with n - start, which start < n keeps positive, avoids an overflowing sum.
        // Copying 5 characters from position 4 of "window" gives n - start = 2, so "ow".
        count = static_cast<std::size_t>(length) < n - start ? static_cast<std::size_t>(length)
                                                             : n - start;
        std::memcpy(to, from + start, count);
    }
    to[count] = '\0';
}

} // namespace b800
