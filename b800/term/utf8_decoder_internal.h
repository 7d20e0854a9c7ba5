#pragma once
// UTF-8 as the terminal sends typed characters, read one byte at a time: only well-formed
// characters come out (no overlong forms, no surrogates, nothing past U+10FFFF).
#include <cstdint>

namespace b800::term {

class utf8_decoder {
  public:
    enum class step { more, done, broken };

    // True when `lead` begins a character of two to four bytes; the rest follows through add().
    bool begin(std::uint8_t lead);
    // Takes the next byte of the character begun: more to come, the character is whole
    // (character() has it), or the byte cannot continue it (the character is dropped and the
    // byte is no part of it).
    step add(std::uint8_t byte);
    bool in_character() const { return remaining_ > 0; }
    char32_t character() const { return value_; }
    void reset() { remaining_ = 0; }

  private:
    char32_t value_ = 0;
    int remaining_ = 0;       // continuation bytes still to come
    std::uint8_t low_ = 0x80; // the range the next continuation byte must lie in
    std::uint8_t high_ = 0xBF;
};

} // namespace b800::term
