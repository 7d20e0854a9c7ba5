#pragma once
// The terminal while a program runs on it: our encoder for the screen, our key reader for the keys,
// the adapter's page presented whenever the program waits for a key, and the terminal put back on
// every way out.
#include <functional>
#include <memory>
#include <stdexcept>

#include "b800/pc/text_page.h"

namespace b800::term {

// Thrown from a key wait when the terminal has gone (end of input or a read error).
struct terminal_closed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class session {
  public:
    // Takes over the terminal on standard input and output. Throws std::runtime_error when the
    // terminal cannot be driven.
    explicit session(const char* name);
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // Shows the current machine's display page.
    void present();
    // The terminal's size in cells.
    pc::text_size terminal_size() const;
    // Presents, then waits until the terminal has given at least one key with a BIOS code and
    // queues them all into the current machine's key buffer.
    void wait_for_keys();
    // Presents, then queues what the terminal has given so far without waiting for more (a
    // lone Esc still waits its escape time for the rest of a sequence).
    void take_keys();
    // `follow` is called with the terminal's size each time it has been resized, before the
    // page is shown again. A key it queues ends the key wait the resize came in.
    void on_resize(std::function<void(pc::text_size)> follow);
    // Puts the terminal back as it was. Safe to call more than once; the destructor and exit
    // call it too.
    void restore();

  private:
    // Waits up to `timeout` milliseconds (-1: as long as it takes) for the terminal or a
    // resize, and takes what came; false when nothing did.
    bool take_input(int timeout);

    struct state;
    std::unique_ptr<state> s_;
};

} // namespace b800::term
