#pragma once
// The terminal's input bytes cut into whole pieces: characters, control sequences, mouse
// reports and strings, each handed on only once it is complete. Nothing that can come makes the
// splitter hold on: a piece longer than any key's is dropped, and what is left unfinished when
// the terminal falls quiet is dropped when the wait runs out (expire()).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "b800/term/utf8_decoder_internal.h"

namespace b800::term {

struct input_sequence {
    enum class form : std::uint8_t {
        character,      // a character or a control byte (a lone Esc among them)
        csi,            // ESC [, parameter and intermediate bytes, a final byte
        ss3,            // ESC O, parameter bytes, a final byte
        linux_function, // ESC [ [ and a letter: the Linux console's F1 … F5
        x10_mouse,      // ESC [ M and three bytes: a mouse report in the old form
        device_control, // ESC P … ESC \: a reply to a question (XTVERSION's among them)
    };
    form kind = form::character;
    bool alt = false;       // an extra Esc came first: the key is held with Alt
    char32_t character = 0; // form::character: the character
    std::string bytes;      // the other forms: the sequence from its Esc, as sent
};

class sequence_splitter {
  public:
    // The longest control sequence kept; no key's or report's comes near it.
    static constexpr std::size_t longest = 64;
    // The longest string kept; a longer one is read to its end and dropped.
    static constexpr std::size_t longest_string = 256;

    // Takes the next byte; what it completes is appended to `out`.
    void take(std::uint8_t byte, std::vector<input_sequence>& out);
    // A piece has begun and is not complete.
    bool holding() const { return state_ != state::ground; }
    // The terminal was quiet for the wait time: a lone Esc is the Esc key, an Esc with O, P, ]
    // X, ^ or _ alone the Alt key of that character; anything else begun is dropped.
    void expire(std::vector<input_sequence>& out);

  private:
    enum class state : std::uint8_t {
        ground,
        utf8,
        escape,
        csi_entry,
        csi,
        csi_skip,
        linux_function,
        x10_mouse,
        ss3,
        string,
        string_escape,
    };

    // One function for each state, taking the byte that comes in it.
    void ground(std::uint8_t byte, std::vector<input_sequence>& out);
    void utf8(std::uint8_t byte, std::vector<input_sequence>& out);
    void escape(std::uint8_t byte, std::vector<input_sequence>& out);
    void csi_entry(std::uint8_t byte, std::vector<input_sequence>& out);
    void csi(std::uint8_t byte, std::vector<input_sequence>& out);
    void csi_skip(std::uint8_t byte, std::vector<input_sequence>& out);
    void linux_function(std::uint8_t byte, std::vector<input_sequence>& out);
    void x10_mouse(std::uint8_t byte, std::vector<input_sequence>& out);
    void ss3(std::uint8_t byte, std::vector<input_sequence>& out);
    void string(std::uint8_t byte, std::vector<input_sequence>& out);
    void string_escape(std::uint8_t byte, std::vector<input_sequence>& out);

    void emit(input_sequence::form kind, std::vector<input_sequence>& out);
    void emit_character(char32_t c, bool alt, std::vector<input_sequence>& out);
    // Drops what is held and reads `byte` anew, as the first byte of what comes next.
    void restart(std::uint8_t byte, std::vector<input_sequence>& out);
    // Only the Esc and the one byte after it have come (ESC O, ESC P …).
    bool introducer_alone() const { return held_.size() == 2 && !string_too_long_; }
    void reset();

    state state_ = state::ground;
    bool alt_ = false;             // an Esc came before the held one
    bool keep_string_ = false;     // the string is a device control string, kept for its reply
    bool string_too_long_ = false; // the string went past longest_string
    std::string held_;             // the piece so far, from its Esc
    utf8_decoder utf8_;
};

} // namespace b800::term
