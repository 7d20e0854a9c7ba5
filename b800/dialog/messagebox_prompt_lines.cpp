/*
 * Cuts a prompt into lines and prints them centred. A line is only a pointer and a length into the
 * caller's text, so that text must outlive it. The prompt is split at its line breaks, the result
 * is wrapped to the box's width, and the wrapped lines are printed once the box is the active
 * window.
 */
#include "b800/dialog/messagebox_prompt_lines_internal.h"

#include <algorithm>
#include <cstring>

#include "b800/dialog/clipped_print_internal.h"
#include "b800/screen/screen.h"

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
        // The offset of the last line within `prompt` gives a writable pointer to its end.
        char* const end = prompt + (last.text - prompt) + last.length;
        std::replace(prompt, end, '\n', '\0');
        // The range above stops before this break: "a\nb\n" gives `end` at index 3, the second
        // break.
        if (*end == '\n') {
            *end = '\0';
        }
    }
    return lines;
}

namespace {

// The length of the first piece of `text` (`length` characters, more than `width`) that goes
// on a line of `width`: up to the last blank within reach, or `width` when there is none.
std::size_t piece_length(const char* text, std::size_t width) {
    // Starting at `width` itself keeps a word that just fills the row: "ab cd ef" at width 5 gives
    // 5.
    for (std::size_t at = width; at > 0; --at) {
        if (text[at] == ' ') {
            std::size_t end = at;
            while (end > 0 && text[end - 1] == ' ') {
                --end;
            }
            // With nothing but blanks before the break the piece would be empty, so the search
            // goes on.
            if (end > 0) {
                return end;
            }
        }
    }
    return width;
}

} // namespace

int wrapped_line_limit() {
    return std::clamp(scr.rows - box_rows_beside_prompt, 1, max_wrapped_lines);
}

prompt_lines wrap_prompt(const prompt_lines& lines, std::size_t width) {
    const int limit = wrapped_line_limit();
    prompt_lines wrapped;
    // At width 0 a piece would have no characters and the text would not advance.
    width = std::max<std::size_t>(width, 1);
    for (int i = 0; i < lines.count; ++i) {
        const char* text = lines.line[i].text;
        std::size_t length = lines.line[i].length;
        while (wrapped.count < limit) {
            const std::size_t piece = length > width ? piece_length(text, width) : length;
            wrapped.line[wrapped.count++] = {text, piece};
            wrapped.longest = std::max(wrapped.longest, piece);
            text += piece;
            length -= piece;
            // The blanks at the break end the line; the next one starts at the next word.
            while (length > 0 && *text == ' ') {
                ++text;
                --length;
            }
            if (length == 0) {
                break;
            }
        }
    }
    return wrapped;
}

void print_prompt(const prompt_lines& lines) {
    const int width = window_width();
    for (int i = 0; i < lines.count; ++i) {
        const prompt_line& line = lines.line[i];
        // The cap affects the centring only: width 60 and length 10 start at column 26.
        const int length = static_cast<int>(std::min<std::size_t>(line.length, 255));
        print_clipped(width / 2 - length / 2 + 1, i + 2, line.text, line.length);
    }
}

} // namespace b800::detail
