#pragma once
// Writing a whole file so that a kill, a full disk or a power cut at any moment leaves under its
// name either the complete old file or the complete new one, and so that nothing planted
// beside it in a shared folder is written through (b800/pc/host_replace.h).
#include <cstdint>
#include <span>
#include <string>

namespace b800 {

enum class replace_result {
    replaced,
    // In place, but its folder could not be put on the disk: it may not survive a power cut.
    replaced_unsynced,
    failed,
};

// Writes `bytes` to a new file of its own beside `target`, puts it on the disk and replaces
// `target` with it in one step; the new file keeps the target's permissions, owner and extended
// attributes. On failure `target` is as it was, no new file is left behind, and
// dos_last_error() tells why the new file could not be written or put in place.
replace_result replace_file(const std::string& target, std::span<const std::uint8_t> bytes);

} // namespace b800
