#pragma once
// What the file commands need to know about a page's file name.
#include <cstddef>
#include <string>

namespace b800 {

// The extension a typed name without one is given.
inline constexpr char screen_extension[] = ".scn";

// True when the last component of `name` (after the last '\', '/' or ':') holds a '.'.
bool has_extension(const char* name);

// True when both names stand for the same host file (DOS matches names without regard to
// case, and a relative name is read against the current directory).
bool same_file(const char* a, const char* b);

// True when a file (not a folder) of that name exists.
bool file_exists(const char* name);
// True when a file or a folder of that name exists.
bool entry_exists(const char* name);

// The name as one line of a message box `width` columns wide: its end behind "..." when it
// is longer.
std::string name_for_line(const char* name, std::size_t width);

} // namespace b800
