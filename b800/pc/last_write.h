#pragma once
// Writing a file while the program dies: from a signal handler, after a sanitizer's report or
// at an exit, when nothing but the host's async-signal-safe calls may be used. Everything the
// write needs is prepared beforehand, while the program runs normally.
//
// A last write has places to go, tried in order until one takes the file: a named file is
// written under a unique temporary name beside it (created with O_EXCL and O_NOFOLLOW,
// readable by the user alone) and renamed over it; a place in a folder others share (such as
// /tmp) gets a new file of a unique name of its own. Standard error says where the file went,
// or for every place why it could not go there.
#include <cstddef>
#include <string>

namespace b800::pc {

inline constexpr std::size_t last_write_path_size = 4096;
inline constexpr std::size_t last_write_place_count = 4;

struct last_write_place {
    char path[last_write_path_size] = {};   // the file, or the start of a unique file's name
    char folder[last_write_path_size] = {}; // put on the disk after the write
    char link[last_write_path_size] = {};   // if not empty, a symbolic link made to the file
    char ending[32] = {};                   // a unique file's name ends with it
    bool unique = false;                    // a new file under a name of its own
};

struct last_write_target {
    last_write_place places[last_write_place_count];
    std::size_t count = 0;
    char subject[64] = {}; // who and what: "b800paint: the changed page"
    char notes[1024] = {}; // lines said before the write, such as a folder that is not used
};

// Starts `target` over, for a file that `subject` names in the lines said about it.
void prepare_last_write(last_write_target& target, const std::string& subject);

// Adds the place: the host file `path`, with a symbolic link to it at `link` (none when
// empty). False when the paths do not fit or the places are all taken.
bool add_last_write_place(last_write_target& target, const std::string& path,
                          const std::string& link);

// Adds a place in a shared folder: a new file named `start` + a unique part + `ending`.
bool add_unique_last_write_place(last_write_target& target, const std::string& start,
                                 const std::string& ending);

// Adds a line said before where the file went.
void add_last_write_note(last_write_target& target, const std::string& line);

// Writes `size` bytes to the first place that takes them, puts the file on the disk, syncs
// its folder and makes its link; says the notes, then for each place that failed why, then
// where the file went ("SUBJECT was kept in PATH") or that it could not be kept. Only
// async-signal-safe calls. True when the file is in a place.
bool write_last_file(const last_write_target& target, const void* data, std::size_t size);

// Writes `text` to standard error with async-signal-safe calls.
void say_on_stderr(const char* text);

// The folder for this system's state of the user: $XDG_STATE_HOME/b800, by default
// ~/.local/state/b800, created readable by the user alone when missing. `folder` is empty when
// there is none to be had, or when it is not safe to use: a symbolic link, not a folder of the
// user's, or writable by others; `refused` is then that path and `why` says which. A folder
// that could not be made leaves the host's errno in `error`.
struct state_folder_status {
    std::string folder;
    std::string refused;
    std::string why; // "it belongs to another user"
    int error = 0;
};
state_folder_status find_state_folder();
std::string state_folder(); // find_state_folder().folder

// Why a kept file may not be trusted, or "" when it is a regular file of the user's that no
// one else may write: "it is a symbolic link", "it belongs to another user"...
std::string kept_file_refusal(const std::string& path);

// When the file was last changed, in local time as "YYYY-MM-DD HH:MM"; "" when unknown.
std::string modified_time(const std::string& path);

// The path a symbolic link at `path` points to, or "" when it is no link.
std::string link_target(const std::string& path);

} // namespace b800::pc
