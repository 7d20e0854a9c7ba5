#include "painter/screen_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "b800/pc/dos.h"
#include "b800/pc/far.h"
#include "b800/pc/ports.h"

namespace b800 {

namespace {

using image = std::array<std::uint8_t, screen_image_size>;

// Longest name a save accepts: the longest path the file picker builds, without terminator.
constexpr std::size_t longest_name = 255;
// A save writes the new image beside the target under one suffix and moves the old file aside
// under the other, so that the target is only ever replaced by a complete image. DOS rename
// does not replace an existing file, hence the second name.
constexpr char new_suffix[] = ".$$$";
constexpr char old_suffix[] = ".$$~";

far_ptr colour_page() {
    return MK_FP(0xB800, 0);
}

// The host file a save name stands for. DOS matches a name that does not exist as given
// without regard to case, so saving to pic.scn over PIC.SCN must replace PIC.SCN under its own
// name. A name DOS cannot map is kept as given, so that the failing open says why.
std::string save_target(const char* fname) {
    std::string host = dos_host_path(fname);
    return host.empty() ? std::string(fname) : host;
}

// A directory or a read-only file under the target's name must stay as it is.
bool replaceable(const char* fname) {
    dos_find found;
    if (dos_find_first(fname, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC, found) != 0) {
        return true;
    }
    return (found.attrib & (FA_RDONLY | FA_DIREC)) == 0;
}

// Writes the image to a new file `name`; false after any open, write or close error. A file
// begun and not completed is removed; one that could not be created is not asked for, so that
// DOS's last error stays the one that made the save fail.
bool write_image(const char* name, const image& cells) {
    dos_file* f = dos_fopen(name, "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = dos_fwrite(cells.data(), cells.size(), 1, f) == 1;
    const bool closed = dos_fclose(f) == 0;
    if (!written || !closed) {
        dos_remove(name);
        return false;
    }
    return true;
}

// Puts the complete file `fresh` in the place of `fname`, which may or may not exist; on
// failure `fname` is as it was.
bool replace_with(const char* fresh, const char* fname, const char* old) {
    if (dos_rename(fresh, fname) == 0) {
        return true;
    }
    dos_remove(old);
    if (dos_rename(fname, old) != 0) {
        return false;
    }
    if (dos_rename(fresh, fname) != 0) {
        dos_rename(old, fname);
        return false;
    }
    dos_remove(old);
    return true;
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

int screen_save(const char* fname) {
    // An empty name would put the side files in the current directory under bare suffixes.
    if (fname == nullptr || fname[0] == '\0' || std::strlen(fname) > longest_name) {
        return -1;
    }
    const std::string target = save_target(fname);
    const std::string fresh = target + new_suffix;
    const std::string old = target + old_suffix;
    if (!replaceable(target.c_str())) {
        return -1;
    }
    image cells;
    far_copy(cells.data(), colour_page(), cells.size());
    if (!write_image(fresh.c_str(), cells)) {
        return -1;
    }
    if (!replace_with(fresh.c_str(), target.c_str(), old.c_str())) {
        dos_remove(fresh.c_str());
        return -1;
    }
    return 1;
}

} // namespace b800
