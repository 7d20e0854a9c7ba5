#pragma once
// Setting the page's size (Alt-P): the width and then the height are asked in entry fields, each
// offering the size the page has. Growing adds blanks in the chosen colours at the right and
// the bottom; shrinking, which drops cells, asks first with NO highlighted.
#include <cstdint>
#include <optional>
#include <string_view>

#include "painter/painter_page.h"

namespace b800 {

void set_page_size(painter_page& page, std::uint8_t attr);

// Asks for one side of a page in an entry field titled `prompt`, offering `offered`; nothing on
// Esc or a side out of 1 … `largest` (which is said).
std::optional<int> ask_page_side(const char* prompt, int offered, int largest);

// A size as the command line and the entry fields take it: 1 … `largest`, digits only.
std::optional<int> page_side_of(std::string_view text, int largest);

} // namespace b800
