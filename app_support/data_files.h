#pragma once
// Where a program finds its own files (start images, help, messages): the current directory
// first, then its data folders in order, the installed one before the build tree's copy of it
// (for a program run before it is installed). The painter and the tour look up their files
// this one way.
#include <span>
#include <string>

namespace b800 {

// The name under which `name` can be opened: itself when the current directory has it, else
// its path in the first of `folders` that has it; empty when none has.
std::string find_data_file(const char* name, std::span<const std::string> folders);

} // namespace b800
