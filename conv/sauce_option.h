#pragma once
// A SAUCE text field given on the command line.
#include <cstddef>
#include <string>

namespace b800::conv {

// Turns UTF-8 `text` into code page 437 ("?" for a character the code page lacks) in `field`;
// false with `error` when it is not UTF-8 or longer than `length` characters.
bool sauce_field_of(const std::string& text, std::size_t length, std::string& field,
                    std::string& error);

} // namespace b800::conv
