#pragma once
// Telling the user that the page could not be saved or loaded, and why.
#include <string>

namespace b800 {

// Shows "The file could not be saved:", the name (its end, when it is too long for the box)
// and the reason, with an OK button. Call it right after the failed save, whose DOS error it
// reads.
void report_failed_save(const char* name);

// The same for a load: "The file could not be loaded:", the name and the reason.
void report_failed_load(const char* name);

// The same for a file that was read but is no page the painter reads: `why` says what it is.
void report_unloadable(const char* name, const std::string& why);

// "The file was loaded in part:", the name and what of it was left out.
void report_partial_load(const char* name, const std::string& what);

// "The file could not be saved:", the name and why its format cannot hold the page.
void report_unsavable(const char* name, const std::string& why);

// For a name under which something other than a regular file of one link stands (a folder, a
// symbolic link, a device, a pipe, a socket, a file with other hard links): says that the file
// cannot be saved and why, and returns true. False, saying nothing, for a name a save may take.
bool refused_save_target(const char* name);

// "The page is saved, but may not survive a power cut:", the name, and that the disk did not
// confirm its folder.
void report_saved_unsynced(const char* name);

// "The file was saved with a change:", the name and what its format changed.
void report_saved_with_change(const char* name, const std::string& what);

} // namespace b800
