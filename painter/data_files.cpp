#include "painter/data_files.h"

#include <array>

#include "b800/pc/dos.h"

namespace b800 {

namespace {
bool readable(const std::string& name) {
    dos_file* f = dos_fopen(name.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    dos_fclose(f);
    return true;
}
} // namespace

std::span<const std::string> painter_data_folders() {
    static const std::array<std::string, 2> folders = {B800_DATA_DIR, B800_BUILD_DATA_DIR};
    return folders;
}

std::string find_painter_file(const char* name) {
    if (readable(name)) {
        return name;
    }
    for (const std::string& folder : painter_data_folders()) {
        std::string path = folder + "/" + name;
        if (readable(path)) {
            return path;
        }
    }
    return {};
}

} // namespace b800
