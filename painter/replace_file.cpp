#include "painter/replace_file.h"

#include "b800/pc/dos.h"

namespace b800 {

namespace {
constexpr char replacement_suffix[] = ".$$$";

// Writes and commits the new file; a file begun and not completed is removed. One that could
// not be created is not asked for, so that DOS's last error stays the one that made it fail.
bool write_committed(const char* name, std::span<const std::uint8_t> bytes) {
    dos_file* f = dos_fopen(name, "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = bytes.empty() || dos_fwrite(bytes.data(), bytes.size(), 1, f) == 1;
    const bool committed = written && dos_fcommit(f) == 0;
    const bool closed = dos_fclose(f) == 0;
    if (!committed || !closed) {
        dos_remove(name); // succeeds, so the last error stays the write's
        return false;
    }
    return true;
}
} // namespace

std::string replacement_name(const std::string& target) {
    return target + replacement_suffix;
}

bool replace_file(const std::string& target, std::span<const std::uint8_t> bytes) {
    const std::string fresh = replacement_name(target);
    if (!write_committed(fresh.c_str(), bytes)) {
        return false;
    }
    if (dos_replace(fresh.c_str(), target.c_str()) != 0) {
        dos_remove(fresh.c_str());
        return false;
    }
    return true;
}

} // namespace b800
