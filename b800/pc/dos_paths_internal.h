#pragma once
// Where DOS and host names lead: the drive and the components below its root, and the host
// path they stand for.
#include <string>
#include <string_view>
#include <vector>

#include "b800/pc/dos_request_internal.h"

namespace b800::pc {

struct dos_location {
    int drive = -1;
    std::vector<std::string> parts; // components below the drive's root, ".." already applied
};

// Parses a DOS or host name without touching the disk. An empty name (or a drive letter alone)
// is the drive's current directory. Returns 0 or a DOS error (an unmapped drive letter, a host
// path outside every drive).
int parse_location(const char* name, dos_location& location);

// The host path of a location. A component that does not exist as given is replaced by the
// first name (in byte order) of its directory that matches it without regard to case.
std::string resolve_host_path(dos_location& location);

// The host path of a drive's root with `count` of the location's components.
std::string host_path_prefix(const dos_location& location, std::size_t count);

std::string join_host_path(const std::string& directory, std::string_view name);

// The names of a host directory without "." and "..", in byte order; 0 or the host's errno.
int list_host_directory(const std::string& directory, std::vector<std::string>& names);

// A drive whose root is not an existing directory has no disk in: the critical error
// "drive not ready".
dos_status check_drive_ready(int drive);

// Builds the drive table for a machine's drive map (the default map when it is empty) and
// picks the default drive. Throws std::invalid_argument for a bad map.
struct machine_config;
void build_drive_table(const machine_config& config, dos_state& state);

} // namespace b800::pc
