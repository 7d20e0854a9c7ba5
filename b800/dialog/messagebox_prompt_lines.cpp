/*
 * Cuts a prompt into pointer-and-length pieces and prints them centred. The pieces point into the
 * caller's text, which must outlive them. The in-place form splits first and writes terminators
 * afterwards, so the pieces stay valid.
 */
#include "b800/dialog/messagebox_prompt_lines_internal.h"

#include <algorithm>
#include <cstring>

#include "b800/dialog/clipped_print_internal.h"

namespace b800::detail {

prompt_lines split_prompt(const char* prompt) {
    prompt_lines lines;
    if (prompt == nullptr) {
        return lines;
    }
    const char* p = prompt;
    while (lines.count < max_prompt_lines) {
        while (*p == '\n') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        const char* end = std::strchr(p, '\n');
        const std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
        lines.line[lines.count++] = {p, length};
        lines.longest = std::max(lines.longest, length);
        p += length;
    }
    return lines;
}

prompt_lines split_prompt_in_place(char* prompt) {
    const prompt_lines lines = split_prompt(prompt);
    if (lines.count > 0) {
        const prompt_line& last = lines.line[lines.count - 1];
        // The stored pointer is const, so the writable end is rebuilt from its offset in the
        // prompt. It stands on a line break or on the final terminator.
        char* const end = prompt + (last.text - prompt) + last.length;
        std::replace(prompt, end, '\n', '\0');
        if (*end == '\n') {
            *end = '\0';
        }
    }
    return lines;
}

void print_prompt(const prompt_lines& lines) {
    const int width = window_width();
    for (int i = 0; i < lines.count; ++i) {
        const prompt_line& line = lines.line[i];
        const int length = static_cast<int>(std::min<std::size_t>(line.length, 255));
        // Length 11 in width 60 starts at column 26; length 80 starts at -9, which is left to
        // print_clipped to cut.
        print_clipped(width / 2 - length / 2 + 1, i + 2, line.text, line.length);
    }
}

} // namespace b800::detail
