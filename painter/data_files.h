#pragma once
// Where the painter's own files (start images, help) are found: the current directory first,
// then the installed data folder, then the build tree's copy of it (find_data_file).
#include <span>
#include <string>

namespace b800 {

// The folders searched after the current directory, in order.
std::span<const std::string> painter_data_folders();

// The name under which `name` can be opened: itself when the current directory has it, else
// its path in the first data folder that has it; empty when none has.
std::string find_painter_file(const char* name);

} // namespace b800
