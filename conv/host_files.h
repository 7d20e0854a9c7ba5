#pragma once
// Files of the host for the converter, which runs on the host itself and not on the emulated
// PC: whole files read with a size limit, and files replaced only once complete.
#include <cstdint>
#include <string>
#include <vector>

namespace b800::conv {

// The most a file being converted may hold; a page in any format is far smaller.
inline constexpr std::size_t largest_input = 64 * 1024 * 1024;

// Reads all of `name` ("-" is standard input) into `bytes`: "" on success, otherwise what is
// wrong ("No such file or directory", "is a folder", "larger than 64 MiB"). A named input
// that is not a regular file (a FIFO, a device, a socket) is refused at once.
std::string read_whole_file(const std::string& name, std::vector<std::uint8_t>& bytes);

// Writes `bytes` to a new file of its own beside `name` and renames it over `name`, so that
// `name` is either as it was or complete; nothing is left behind on failure. A file it replaces
// keeps its permissions, owner and extended attributes; a symbolic link, a file with other hard
// links, a folder, a device, a FIFO or a socket is not replaced. "" on success, otherwise what
// is wrong.
std::string replace_file(const std::string& name, const std::vector<std::uint8_t>& bytes);

// True when `name` is a folder (following links).
bool is_folder(const std::string& name);

// True when standard output is a terminal.
bool standard_output_is_terminal();

// Writes `bytes` to standard output; "" or what is wrong.
std::string write_standard_output(const std::vector<std::uint8_t>& bytes);

} // namespace b800::conv
