#pragma once
// Writing a file while the program dies: from a signal handler, after a sanitizer's report or
// at an exit, when nothing but the host's async-signal-safe calls may be used. Everything the
// write needs is prepared beforehand, while the program runs normally.
#include <cstddef>
#include <string>

namespace b800::pc {

inline constexpr std::size_t last_write_path_size = 4096;

struct last_write_target {
    char path[last_write_path_size] = {};   // the file written
    char temp[last_write_path_size] = {};   // written first, then renamed to `path`
    char folder[last_write_path_size] = {}; // put on the disk after the rename
    char link[last_write_path_size] = {};   // if not empty, a symbolic link made to `path`
};

// Fills `target` for writing the host file `path`, with a link to it at `link` (or none when
// `link` is empty). False when a path does not fit.
bool prepare_last_write(const std::string& path, const std::string& link,
                        last_write_target& target);

// Writes `size` bytes to the target's temporary file, puts it on the disk and renames it over
// the target's path in one step, syncs the folder and makes the link. Only async-signal-safe
// calls. True when the file is in place.
bool write_last_file(const last_write_target& target, const void* data, std::size_t size);

// Writes `text` to standard error with async-signal-safe calls.
void say_on_stderr(const char* text);

// The folder for this system's state of the user: $XDG_STATE_HOME/b800, by default
// ~/.local/state/b800, created when missing. Empty when there is none to be had.
std::string state_folder();

// The path a symbolic link at `path` points to, or "" when it is no link.
std::string link_target(const std::string& path);

} // namespace b800::pc
