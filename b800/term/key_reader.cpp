/*
 * Carries the terminal's input from the file descriptor to a queue of events. read() passes bytes
 * to take(), the splitter cuts them into pieces, and decode() queues an event for each piece that
 * has a meaning. The caller waits for wait_time() and calls expire() if nothing came.
 */
#include "b800/term/key_reader_internal.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace b800::term {

key_reader::key_reader(input_decoder decoder, int escape_wait_ms)
    : decoder_(std::move(decoder)), escape_wait_ms_(escape_wait_ms) {}

bool key_reader::read(int fd) {
    std::array<char, 256> chunk;
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0) {
        // An interrupted or empty non-blocking read is not the end of the input.
        return errno == EINTR || errno == EAGAIN;
    }
    if (n == 0) {
        return false;
    }
    take(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    return true;
}

void key_reader::take(std::string_view bytes) {
    std::vector<input_sequence> pieces;
    // The splitter keeps an unfinished sequence between calls, so one may span two reads.
    for (const char c : bytes) {
        splitter_.take(static_cast<std::uint8_t>(c), pieces);
    }
    decode(pieces);
}

const input_event* key_reader::peek() const {
    return events_.empty() ? nullptr : &events_.front();
}

// Needs a waiting event, so peek() must have returned non-null; the pointer it gave is invalid
// afterwards.
void key_reader::pop() {
    events_.pop_front();
}

int key_reader::wait_time() const {
    return splitter_.holding() ? escape_wait_ms_ : -1;
}

void key_reader::expire() {
    std::vector<input_sequence> pieces;
    splitter_.expire(pieces);
    decode(pieces);
}

void key_reader::decode(std::vector<input_sequence>& pieces) {
    for (const input_sequence& piece : pieces) {
        if (auto event = decoder_.decode(piece)) {
            events_.push_back(*std::move(event));
        }
    }
}

} // namespace b800::term
