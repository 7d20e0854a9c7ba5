#include <array>

#include "app_support/data_files.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {

// The installed data folder, then the build tree's copy of it.
const std::array<std::string, 2> data_folders = {B800_DATA_DIR, B800_BUILD_DATA_DIR};

} // namespace

const std::string& help_file() {
    static const std::string path = find_data_file("b800tour.hlp", data_folders);
    return path;
}

const std::string& message_file() {
    static const std::string path = find_data_file("b800tour.msg", data_folders);
    return path;
}

std::string missing_file_note(const char* name) {
    return std::string("The tour's file ") + name +
           " is neither in the current\ndirectory nor in " B800_DATA_DIR ".";
}

} // namespace b800::tour
