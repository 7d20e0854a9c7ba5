#pragma once
// The DOS layer's own state: the drive table, the default drive and the last error.
#include <array>
#include <string>
#include <vector>

namespace b800::pc {

inline constexpr int dos_drive_count = 26;

struct dos_drive {
    bool mapped = false;
    std::string root;                    // normalised absolute host directory
    std::vector<std::string> root_parts; // its components, to find the drive of a host path
    std::vector<std::string> cwd;        // current directory: host names below the root
};

struct dos_state {
    std::array<dos_drive, dos_drive_count> drives;
    int current = 2; // the default drive, always a mapped one
    int last_error = 0;
};

// The state of the current machine (starting one if none has been started).
dos_state& dos();
void set_dos_error(int error);

// Resets of the modules that keep state of their own, called by reset_dos.
void reset_critical();
void close_leftover_files();

} // namespace b800::pc
