#pragma once
// Telling the user that the page could not be saved or loaded, and why.

namespace b800 {

// Shows "The file could not be saved:", the name (its end, when it is too long for the box)
// and the reason, with an OK button. Call it right after the failed save, whose DOS error it
// reads.
void report_failed_save(const char* name);

// The same for a load: "The file could not be loaded:", the name and the reason.
void report_failed_load(const char* name);

} // namespace b800
