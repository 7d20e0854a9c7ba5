#include "painter/screen_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "b800/pc/dos.h"
#include "b800/pc/far.h"
#include "b800/pc/ports.h"
#include "b800/pc/text_page.h"
#include "painter/replace_file.h"

namespace b800 {

namespace {

using image = std::array<std::uint8_t, screen_image_size>;

// Longest name a save accepts: the longest path the file picker builds, without terminator.
constexpr std::size_t longest_name = 255;

far_ptr colour_page() {
    return MK_FP(pc::colour_segment, 0);
}

// The host file a save name stands for. DOS matches a name that does not exist as given
// without regard to case, so saving to pic.scn over PIC.SCN must replace PIC.SCN under its own
// name. A name DOS cannot map is kept as given, so that the failing open says why.
std::string save_target(const char* fname) {
    std::string host = dos_host_path(fname);
    return host.empty() ? std::string(fname) : host;
}

// A read-only file, and anything but a regular file of one link, under the target's name must
// stay as it is.
bool replaceable(const char* fname) {
    if (!pc::replaceable(dos_entry_at(fname))) {
        return false;
    }
    dos_find found;
    if (dos_find_first(fname, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC, found) != 0) {
        return true;
    }
    return (found.attrib & (FA_RDONLY | FA_DIREC)) == 0;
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
    // Only a disk file is an image: a terminal or another device would be read for as long
    // as it gives bytes.
    const int device = dos_device_info(f);
    if (device < 0 || (device & dos_device_bit) != 0) {
        dos_fclose(f);
        return -1;
    }
    // Bytes a short file does not supply stay 0: black blanks. A file that fails while it is
    // read is not shown, so the page stays as it was.
    image cells{};
    dos_fread(cells.data(), 1, cells.size(), f);
    const bool read_failed = dos_ferror(f) != 0;
    dos_fclose(f);
    if (read_failed) {
        return -1;
    }
    far_copy(colour_page(), cells.data(), cells.size());
    return 1;
}

int screen_save(const char* fname, std::span<const std::uint8_t, screen_image_size> image) {
    return save_screen_image(fname, image) == replace_result::failed ? -1 : 1;
}

replace_result save_screen_image(const char* fname,
                                 std::span<const std::uint8_t, screen_image_size> image) {
    // An empty name would put the new file in the current directory under a bare suffix.
    if (fname == nullptr || fname[0] == '\0' || std::strlen(fname) > longest_name) {
        return replace_result::failed;
    }
    const std::string target = save_target(fname);
    if (!replaceable(target.c_str())) {
        return replace_result::failed;
    }
    return replace_file(target, image);
}

} // namespace b800
