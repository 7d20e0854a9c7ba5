/*
 * Finds the tour's help and message files by trying to open each one, and words the note shown
 * when a file is in neither place.
 */
#include "b800/pc/dos.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {

bool readable(const std::string& name) {
    dos_file* f = dos_fopen(name.c_str(), "rt");
    if (f == nullptr) {
        return false;
    }
    dos_fclose(f);
    return true;
}

std::string find_data_file(const char* name) {
    if (readable(name)) {
        return name;
    }
    std::string installed = std::string(B800_DATA_DIR) + "/" + name;
    if (readable(installed)) {
        return installed;
    }
    return {};
}

} // namespace

const std::string& help_file() {
    // The search runs once, at the first call, and its result is kept, even an empty one. A file
    // found in the current directory is kept as a bare name.
    static const std::string path = find_data_file("b800tour.hlp");
    return path;
}

const std::string& message_file() {
    static const std::string path = find_data_file("b800tour.msg");
    return path;
}

std::string missing_file_note(const char* name) {
    return std::string("The tour's file ") + name +
           " is neither in the current\ndirectory nor in " B800_DATA_DIR ".";
}

} // namespace b800::tour
