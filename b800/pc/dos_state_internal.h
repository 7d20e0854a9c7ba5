#pragma once
// The DOS layer's state of one run, kept by the machine: the drive table, the default drive,
// the last error, the critical-error handler with its injected faults, and the open files.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "b800/pc/dos.h"
#include "b800/pc/dos_fault.h"

namespace b800::pc {

inline constexpr int dos_drive_count = 26;

struct dos_drive {
    bool mapped = false;
    std::string root;                    // normalised absolute host directory
    std::vector<std::string> root_parts; // its components, to find the drive of a host path
    std::vector<std::string> cwd;        // current directory: host names below the root
};

// A file the run left open is written out as far as the host lets us, without the handler,
// and closed when the machine goes.
struct dos_file_closer {
    void operator()(dos_file* f) const;
};
using open_dos_file = std::unique_ptr<dos_file, dos_file_closer>;

struct dos_state {
    std::array<dos_drive, dos_drive_count> drives;
    int current = 2; // the default drive, always a mapped one
    int last_error = 0;

    harderr_handler handler = nullptr;
    bool in_handler = false;
    std::vector<dos_fault> faults; // injected, taken in order
    std::uint64_t critical_count = 0;

    std::vector<open_dos_file> files;
};

// The state of the current machine (starting one if none has been started).
dos_state& dos();
void set_dos_error(int error);

} // namespace b800::pc
