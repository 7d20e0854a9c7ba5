/*
 * Writes the bytes to a new file, commits it and only then swaps it in, so an earlier failure
 * leaves the target alone.
 */
#include "painter/replace_file.h"

#include "b800/pc/dos.h"

namespace b800 {

replace_result replace_file(const std::string& target, std::span<const std::uint8_t> bytes) {
    dos_file* f = dos_fopen_replacement(target.c_str());
    if (f == nullptr) {
        return replace_result::failed;
    }
    // The span goes out as one item, so 1 means all of it was written; an empty one needs no
    // write.
    const bool written = bytes.empty() || dos_fwrite(bytes.data(), bytes.size(), 1, f) == 1;
    if (!written || dos_fcommit(f) != 0) {
        dos_fclose(f); // discards the new file; the last error stays the write's
        return replace_result::failed;
    }
    switch (dos_freplace(f)) {
    case 0:
        return replace_result::replaced;
    case dos_replaced_unsynced:
        return replace_result::replaced_unsynced;
    default:
        return replace_result::failed;
    }
}

} // namespace b800
