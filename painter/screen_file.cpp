#include "painter/screen_file.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "pc/dos.h"
#include "pc/far.h"
#include "pc/ports.h"

namespace b800 {

namespace {

using image = std::array<std::uint8_t, screen_image_size>;

// Longest name a save accepts: the longest path the file picker builds, without terminator.
constexpr std::size_t longest_name = 255;
// The image is written under this suffix beside the target and renamed over it when complete.
constexpr char temp_suffix[] = ".$$$";

far_ptr colour_page() {
    return MK_FP(0xB800, 0);
}

// `fname` with the suffix appended; false when that does not fit the buffer.
bool temp_name_for(const char* fname, std::array<char, longest_name + sizeof temp_suffix>& out) {
    const std::size_t length = std::strlen(fname);
    if (length > longest_name) {
        return false;
    }
    std::memcpy(out.data(), fname, length);
    std::memcpy(out.data() + length, temp_suffix, sizeof temp_suffix);
    return true;
}

// Writes the image to a new file `name`; false after any open, write or close error.
bool write_image(const char* name, const image& cells) {
    dos_file* f = dos_fopen(name, "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = dos_fwrite(cells.data(), cells.size(), 1, f) == 1;
    const bool closed = dos_fclose(f) == 0;
    return written && closed;
}

} // namespace

int screen_load(const char* fname) {
    if (fname == nullptr) {
        return -1;
    }
    dos_file* f = dos_fopen(fname, "rb");
    if (f == nullptr) {
        return -1;
    }
    // Bytes a short file does not supply stay 0: black blanks.
    image cells{};
    dos_fread(cells.data(), 1, cells.size(), f);
    dos_fclose(f);
    far_copy(colour_page(), cells.data(), cells.size());
    return 1;
}

int screen_save(const char* fname) {
    std::array<char, longest_name + sizeof temp_suffix> temp{};
    if (fname == nullptr || !temp_name_for(fname, temp)) {
        return -1;
    }
    image cells;
    far_copy(cells.data(), colour_page(), cells.size());
    if (!write_image(temp.data(), cells) || dos_rename(temp.data(), fname) != 0) {
        dos_remove(temp.data());
        return -1;
    }
    return 1;
}

} // namespace b800
