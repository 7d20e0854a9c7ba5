#include "app_support/data_files.h"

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

std::string find_data_file(const char* name, std::span<const std::string> folders) {
    if (readable(name)) {
        return name;
    }
    for (const std::string& folder : folders) {
        std::string path = folder + "/" + name;
        if (readable(path)) {
            return path;
        }
    }
    return {};
}

} // namespace b800
