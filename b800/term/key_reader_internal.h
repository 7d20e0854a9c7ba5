#pragma once
// Bytes from the terminal into libtermkey and complete keys out, so that no input can stall the
// reader: a sequence that never ends, or one longer than libtermkey's buffer, is thrown away
// once the terminal has been quiet for libtermkey's wait time, and reading goes on.
#include <termkey.h>

#include <cstddef>
#include <string>

namespace b800::term {

// What goes on to libtermkey: a control sequence (ESC [, parameters, final byte) is held back
// until it is complete and dropped when it cannot be a key: one with an intermediate byte
// (which libtermkey 0.22 reads out of bounds on) other than a mode report's, a parameter too large
// for any key, a CSI ~ without its key's number or CSI u without a code point, one longer than any
// key's, or one left unfinished. A UTF-8 character goes on whole; bytes of no well-formed character
// are dropped, so that a lone 9Bh never reaches libtermkey, which would take it for ESC
// [. A lone Esc is held until the wait time has passed.
class csi_filter {
  public:
    static constexpr std::size_t longest = 64;

    // Takes one byte from the terminal; what may go on to libtermkey is appended to `out`.
    void take(char c, std::string& out);
    bool holding() const;
    // The wait time has passed: a held lone Esc goes to `out`, an unfinished sequence is
    // dropped.
    void expire(std::string& out);

  private:
    bool plausible_parameters(char final) const;
    bool mode_report(char final) const;

    enum class state { text, escape, csi, skip };
    state state_ = state::text;
    bool intermediate_ = false;       // the sequence has an intermediate byte
    bool other_intermediate_ = false; // one other than the '$' of a mode report
    std::string held_;
    std::string utf8_;            // the UTF-8 character begun, held until it is whole
    std::size_t utf8_length_ = 0; // its length in bytes
};

class key_reader {
  public:
    explicit key_reader(TermKey* keys) : keys_(keys) {}

    // Reads what is waiting on `fd`. False at the end of the input or on a read error.
    bool read(int fd);
    // True with the next complete key in `key`, one whose type and symbol can be used;
    // false when no key is complete.
    bool next(TermKeyKey& key);
    // Milliseconds to wait for more input before calling expire(); -1 to wait as long as it
    // takes.
    int wait_time() const;
    // Nothing came within wait_time(). True with the key that stood alone in the buffer (Esc,
    // or Esc and a character: an Alt key); a sequence begun and never finished is discarded.
    bool expire(TermKeyKey& key);

  private:
    bool pending() const;
    void discard_buffer();

    TermKey* keys_;
    csi_filter filter_;
    bool discarding_ = false; // the rest of an over-long sequence is still coming in
};

} // namespace b800::term
