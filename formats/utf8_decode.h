#pragma once
// Decoding UTF-8 one character at a time, strictly: no overlong forms, no surrogates, nothing
// past U+10FFFF.
#include <cstddef>
#include <cstdint>
#include <span>

namespace b800::formats {

// Decodes the character at `at` into `ch` and returns the offset after it, or 0 when the
// bytes there are not a valid UTF-8 character.
std::size_t decode_utf8(std::span<const std::uint8_t> text, std::size_t at, char32_t& ch);

} // namespace b800::formats
