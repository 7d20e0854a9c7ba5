/*
 * Copies a page to and from its raw bytes. Reading starts from a fresh zeroed picture and then
 * replaces the caller's whole, SAUCE texts and bit 7 meaning included.
 */
#include "formats/screen_image.h"

#include <algorithm>

namespace b800::formats {

write_result write_screen_image(const picture& pic) {
    return {true, {}, {pic.cells.begin(), pic.cells.end()}};
}

read_result read_screen_image(std::span<const std::uint8_t> file, picture& pic) {
    picture read{};
    const auto used = file.first(std::min(file.size(), page_bytes));
    std::copy(used.begin(), used.end(), read.cells.begin());
    pic = read;
    return read_done();
}

} // namespace b800::formats
