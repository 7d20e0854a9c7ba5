#pragma once
// What reading and writing a picture give back: success, or one message saying what is wrong.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace b800::formats {

// Reading a file into a picture. On failure `message` says what is wrong with the file and the
// picture is as it was; on success `message` may carry a note on what of the file was left out.
struct read_result {
    bool ok = false;
    std::string message;
};

// Writing a picture as the bytes of a file. On failure `message` says why and `bytes` is
// empty; on success `message` may carry a note on what the format could not hold.
struct write_result {
    bool ok = false;
    std::string message;
    std::vector<std::uint8_t> bytes;
};

inline read_result read_failed(std::string message) {
    return {false, std::move(message)};
}
inline read_result read_done(std::string note = {}) {
    return {true, std::move(note)};
}

} // namespace b800::formats
