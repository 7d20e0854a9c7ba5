#include "b800/term/key_reader_internal.h"

#include "b800/term/key_translation_internal.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace b800::term {

bool key_reader::read(int fd) {
    std::array<char, 256> chunk;
    const std::size_t room =
        discarding_ ? chunk.size() : std::min(chunk.size(), termkey_get_buffer_remaining(keys_));
    if (room == 0) {
        // next() empties a full buffer, so this is only reached before it has run.
        return true;
    }
    const ssize_t n = ::read(fd, chunk.data(), room);
    if (n < 0) {
        return errno == EINTR || errno == EAGAIN;
    }
    if (n == 0) {
        return false;
    }
    if (!discarding_) {
        termkey_push_bytes(keys_, chunk.data(), static_cast<std::size_t>(n));
    }
    return true;
}

bool key_reader::next(TermKeyKey& key) {
    TermKeyResult result;
    do {
        key = TermKeyKey{};
        result = termkey_getkey(keys_, &key);
    } while (result == TERMKEY_RES_KEY && !well_formed(key));
    if (result == TERMKEY_RES_KEY) {
        return true;
    }
    if (result == TERMKEY_RES_AGAIN && termkey_get_buffer_remaining(keys_) == 0) {
        // A sequence longer than the buffer can never complete.
        discard_buffer();
        discarding_ = true;
    }
    return false;
}

int key_reader::wait_time() const {
    return discarding_ || pending() ? termkey_get_waittime(keys_) : -1;
}

bool key_reader::expire(TermKeyKey& key) {
    if (discarding_) {
        discarding_ = false; // the over-long sequence has ended: what comes now is new
        return false;
    }
    if (!pending()) {
        return false;
    }
    key = TermKeyKey{};
    const bool forced = termkey_getkey_force(keys_, &key) == TERMKEY_RES_KEY;
    if (pending()) {
        discard_buffer(); // what the forced key began was never finished
        return false;
    }
    return forced && well_formed(key);
}

bool key_reader::pending() const {
    return termkey_get_buffer_remaining(keys_) < termkey_get_buffer_size(keys_);
}

void key_reader::discard_buffer() {
    TermKeyKey dropped{};
    while (pending() && termkey_getkey_force(keys_, &dropped) == TERMKEY_RES_KEY) {
        dropped = TermKeyKey{};
    }
}

} // namespace b800::term
