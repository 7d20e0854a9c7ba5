/*
 * Looks up the painter's files in two folders fixed at build time; their static array keeps the
 * returned span valid.
 */
#include "painter/data_files.h"

#include <array>

#include "app_support/data_files.h"

namespace b800 {

std::span<const std::string> painter_data_folders() {
    static const std::array<std::string, 2> folders = {B800_DATA_DIR, B800_BUILD_DATA_DIR};
    return folders;
}

std::string find_painter_file(const char* name) {
    return find_data_file(name, painter_data_folders());
}

} // namespace b800
