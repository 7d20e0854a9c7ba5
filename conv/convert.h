#pragma once
// One conversion of the command line: read IN, write OUT.
#include <string>
#include <vector>

#include "conv/options.h"

namespace b800::conv {

// A line for standard error: the file it is about and what is to be said.
struct report {
    std::string file;
    std::string text;
};

// Converts `in` to `out` as the options say. Returns true on success; every error (which
// leaves `out` as it was) and every note goes to `reports`.
bool convert(const options& opts, const std::string& in, const std::string& out,
             std::vector<report>& reports);

// The output name for `in` in batch use: its base name with the extension of `to`, in `dir`
// when that is given, else beside `in`.
std::string batch_output(const std::string& in, formats::format to, const std::string& dir);

} // namespace b800::conv
