#pragma once
// Bytes from the terminal into libtermkey and complete keys out, so that no input can stall the
// reader: a sequence that never ends, or one longer than libtermkey's buffer, is thrown away
// once the terminal has been quiet for libtermkey's wait time, and reading goes on.
#include <termkey.h>

namespace b800::term {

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
    bool discarding_ = false; // the rest of an over-long sequence is still coming in
};

} // namespace b800::term
