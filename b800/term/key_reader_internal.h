#pragma once
// The terminal's input from bytes to events: bytes are read from the terminal and cut into whole
// pieces, each piece is decoded, and the events wait in order until the session takes them. No
// input can stall the reader: what never completes is dropped once the terminal has been quiet
// for the wait time.
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "b800/term/input_decoder_internal.h"
#include "b800/term/input_event_internal.h"
#include "b800/term/sequence_splitter_internal.h"

namespace b800::term {

class key_reader {
  public:
    // `escape_wait_ms`: how long a lone Esc, or a sequence begun, waits for the rest.
    key_reader(input_decoder decoder, int escape_wait_ms);

    // Reads what is waiting on `fd`. False at the end of the input or on a read error.
    bool read(int fd);
    // Takes bytes as read from the terminal.
    void take(std::string_view bytes);
    // The next event, or nullptr when none is complete; pop() removes it.
    const input_event* peek() const;
    void pop();
    // Milliseconds to wait for more input before calling expire(); -1 to wait as long as it
    // takes.
    int wait_time() const;
    // More of the terminal's own key strings, for what is read from now on.
    void add_terminal_keys(const std::vector<key_string>& keys) {
        decoder_.add_terminal_keys(keys);
    }
    // Nothing came within wait_time(): a held lone Esc becomes the Esc key (an Esc and a letter
    // that may begin a sequence, the Alt key), whatever else was begun is dropped.
    void expire();

  private:
    void decode(std::vector<input_sequence>& pieces);

    input_decoder decoder_;
    sequence_splitter splitter_;
    std::deque<input_event> events_;
    int escape_wait_ms_;
};

} // namespace b800::term
