/*
 * Turns a failed or refused load or save into a message box with a heading, the file's name and
 * one reason. The reason comes from what stands under the name first, and from the DOS error code
 * only when that explains nothing. Every public function ends in report(), which builds the text
 * and shows it. The two that explain a DOS failure must fetch the error before they look at the
 * file, since those lookups ask DOS too.
 */
#include "painter/file_commands_save_failure.h"

#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/pc/dos.h"
#include "b800/window/window.h"
#include "painter/file_names.h"

namespace b800 {

namespace {

// What fits a line of the 60-column message box with a blank either side.
constexpr std::size_t shown_name = 58;

// Why a save may not take the place of what stands under `name`; nullptr when it may.
const char* target_refusal(const char* name) {
    // Only a free name or a regular file with a single link may be replaced. Links are refused
    // because a save puts a new file in the place of the name, which would cut it off from the
    // file it shares or leads to.
    switch (dos_entry_at(name)) {
    case pc::host_entry::missing:
    case pc::host_entry::file:
        return nullptr;
    case pc::host_entry::folder:
        return "A folder has that name.";
    case pc::host_entry::symlink:
        return "It is a symbolic link: save to the file it leads to.";
    case pc::host_entry::linked_file:
        return "It has other hard links, which a save would split.";
    case pc::host_entry::device:
        return "It is a device, not a file.";
    case pc::host_entry::pipe:
        return "It is a pipe (FIFO), not a file.";
    case pc::host_entry::socket:
        return "It is a socket, not a file.";
    }
    return nullptr;
}

// Tests run from the most specific cause to the least: an empty name, the kind of entry, its
// attributes, then the error code. A read-only file is thus named as such even when the code says
// only that access was denied.
const char* reason_for(const char* name, int error) {
    if (name[0] == '\0') {
        return "No file name was given.";
    }
    if (const char* refusal = target_refusal(name)) {
        return refusal;
    }
    // The save refuses to replace a folder or a read-only file without asking DOS to.
    dos_find found;
    if (dos_find_first(name, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC, found) == 0) {
        if ((found.attrib & FA_DIREC) != 0) {
            return "A folder has that name.";
        }
        if ((found.attrib & FA_RDONLY) != 0) {
            return "The file is read-only.";
        }
    }
    switch (error) {
    // A save creates a file that is missing, so even "file not found" points to the folder here;
    // load_reason_for keeps the two codes apart.
    case DOSERR_FILE_NOT_FOUND:
    case DOSERR_PATH_NOT_FOUND:
        return "The folder does not exist.";
    case DOSERR_ACCESS_DENIED:
        return "Access was denied: the file or its folder is read-only.";
    case DOSERR_TOO_MANY_OPEN_FILES:
        return "Too many files are open.";
    case DOSERR_INVALID_DRIVE:
        return "There is no such drive.";
    // Critical errors arrive translated into DOS error codes. As case labels they must be
    // compile-time constants and differ from every other label in this switch.
    case dos_error_for_critical(CE_WRITE_PROTECT):
        return "The disk is write-protected.";
    case dos_error_for_critical(CE_NOT_READY):
        return "The drive is not ready.";
    case dos_error_for_critical(CE_WRITE_FAULT):
        return "The disk is full or cannot be written.";
    default:
        return "The disk could not be written.";
    }
}

// Links are no obstacle to reading, so target_refusal is not asked; only a folder or an entry with
// the system attribute overrides the error code.
const char* load_reason_for(const char* name, int error) {
    dos_find found;
    if (dos_find_first(name, FA_HIDDEN | FA_SYSTEM | FA_DIREC, found) == 0) {
        if ((found.attrib & FA_DIREC) != 0) {
            return "A folder has that name.";
        }
        if ((found.attrib & FA_SYSTEM) != 0) {
            return "It is a device or a pipe, not a file.";
        }
    }
    switch (error) {
    case DOSERR_FILE_NOT_FOUND:
        return "The file does not exist.";
    case DOSERR_PATH_NOT_FOUND:
        return "The folder does not exist.";
    case DOSERR_ACCESS_DENIED:
        return "Access was denied.";
    case DOSERR_TOO_MANY_OPEN_FILES:
        return "Too many files are open.";
    case dos_error_for_critical(CE_NOT_READY):
        return "The drive is not ready.";
    default:
        return "The file could not be read.";
    }
}

void report(const char* what, const char* name, const char* reason, const char* title) {
    // The name takes one line of at most 58 columns, the box's 60 less a blank on either side. The
    // reason is not shortened, so callers must pass text that fits.
    const std::string text =
        std::string(what) + "\n" + name_for_line(name, shown_name) + "\n" + reason;
    messagebox(text.c_str(), title, single_frame, button_ok);
}

} // namespace

void report_failed_load(const char* name) {
    const int error = dos_last_error(); // before anything else asks DOS
    report("The file could not be loaded:", name, load_reason_for(name, error), "Load File ");
}

void report_unloadable(const char* name, const std::string& why) {
    report("The file could not be loaded:", name, why.c_str(), "Load File ");
}

void report_partial_load(const char* name, const std::string& what) {
    report("The file was loaded in part:", name, what.c_str(), "Load File ");
}

void report_unsavable(const char* name, const std::string& why) {
    report("The file could not be saved:", name, why.c_str(), " Save File ");
}

bool refused_save_target(const char* name) {
    // An empty name is not refused here; reason_for has the words for it when the save itself
    // fails.
    const char* refusal = name[0] == '\0' ? nullptr : target_refusal(name);
    if (refusal == nullptr) {
        return false;
    }
    report("The file could not be saved:", name, refusal, " Save File ");
    return true;
}

// This is a warning and not a failure: write_page still marks the page as stored and returns true
// after it.
void report_saved_unsynced(const char* name) {
    report("The page is saved, but may not survive a power cut:", name,
           "The disk did not confirm the change of its folder.", " Save File ");
}

void report_saved_with_change(const char* name, const std::string& what) {
    report("The file was saved with a change:", name, what.c_str(), " Save File ");
}

void report_failed_save(const char* name) {
    const int error = dos_last_error(); // before anything else asks DOS
    report("The file could not be saved:", name, reason_for(name, error), " Save File ");
}

} // namespace b800
