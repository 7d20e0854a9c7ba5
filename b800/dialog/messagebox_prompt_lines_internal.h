#pragma once
// Cutting a dialog's prompt into the lines of its box.
#include <array>
#include <cstddef>

#include "b800/pc/text_page.h"

namespace b800::detail {

// A prompt shows at most this many lines; the rest of a longer one is not shown.
inline constexpr int max_prompt_lines = 9;
// Wrapped into a box, its lines may be more: as many as a framed box of them and its buttons
// holds on the screen, 19 on 25 rows; the most, on the tallest screen, make room for them.
inline constexpr int box_rows_beside_prompt = 6;
inline constexpr int max_wrapped_lines = pc::max_rows - box_rows_beside_prompt;
int wrapped_line_limit();

struct prompt_line {
    const char* text = nullptr;
    std::size_t length = 0;
};

struct prompt_lines {
    std::array<prompt_line, max_wrapped_lines> line{};
    int count = 0;
    std::size_t longest = 0;
};

// The lines of `prompt`, separated by "\n". Runs of line breaks count as one, and breaks at
// the start or end give no line. A null prompt has no lines. The text is not changed.
prompt_lines split_prompt(const char* prompt);

// As split_prompt, and every line break up to the one that ends the last line taken is
// overwritten with a terminator, so that each line is a string of its own.
prompt_lines split_prompt_in_place(char* prompt);

// The lines cut to at most `width` characters each: a line is broken after the last word that
// fits, the blanks at the break dropped, and a word longer than `width` is broken where the
// line is full. Lines beyond wrapped_line_limit() are not shown.
prompt_lines wrap_prompt(const prompt_lines& lines, std::size_t width);

// Prints the lines centred on rows 2, 3, … of the active window, cut at its margins.
void print_prompt(const prompt_lines& lines);

} // namespace b800::detail
