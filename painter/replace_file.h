#pragma once
// Writing a whole file so that a kill, a full disk or a power cut at any moment leaves under its
// name either the complete old file or the complete new one.
#include <cstdint>
#include <span>
#include <string>

namespace b800 {

// The name the new contents are written under before they replace `target`. A save killed
// half-way leaves at most this file, which the next save of `target` writes over.
std::string replacement_name(const std::string& target);

// Writes `bytes` to a fresh file beside `target`, puts it on the disk and replaces `target` with
// it in one step. True on success. On failure `target` is as it was, no new file is left
// behind, and dos_last_error() tells why the new file could not be written or put in place.
bool replace_file(const std::string& target, std::span<const std::uint8_t> bytes);

} // namespace b800
