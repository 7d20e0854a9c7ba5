#pragma once
// DOS services of the emulated PC: drives mapped to host directories, per-drive current
// directories, directory search, buffered files, and the critical-error hook.
//
// Names handed to these calls may be DOS paths ("C:\ART\LOGO.SCN", "..\X.SCN", relative to
// the drive's current directory; '\' and '/' both separate) or host absolute paths, which
// begin with '/' ("/home/ann/art/LOGO.SCN"), where only '/' separates, and belong to the drive
// whose root contains them (the longest root first). ".." never climbs above a drive's root.
// A component that does not exist as given is matched against the directory's names without
// regard to case, as DOS does. Paths handed back to callers are host paths.
//
// A drive mapped to a host directory that does not exist is a drive without its disk: it can
// be selected, and every access to it meets the critical error "drive not ready".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "b800/pc/host_replace.h"

namespace b800 {

// DOS file attributes
inline constexpr std::uint8_t FA_RDONLY = 0x01; // a file the host will not let us write
inline constexpr std::uint8_t FA_HIDDEN = 0x02; // a name beginning with "."
inline constexpr std::uint8_t FA_SYSTEM = 0x04; // neither a regular file nor a directory
inline constexpr std::uint8_t FA_LABEL = 0x08;  // never found: the host has no volume labels
inline constexpr std::uint8_t FA_DIREC = 0x10;
inline constexpr std::uint8_t FA_ARCH = 0x20; // a regular file

// DOS critical-error codes (low byte of DI at INT 24h)
enum dos_critical : int {
    CE_WRITE_PROTECT = 0x00,
    CE_UNKNOWN_UNIT = 0x01,
    CE_NOT_READY = 0x02,
    CE_UNKNOWN_COMMAND = 0x03,
    CE_DATA_ERROR = 0x04,
    CE_BAD_REQUEST = 0x05,
    CE_SEEK_ERROR = 0x06,
    CE_UNKNOWN_MEDIA = 0x07,
    CE_SECTOR_NOT_FOUND = 0x08,
    CE_OUT_OF_PAPER = 0x09,
    CE_WRITE_FAULT = 0x0A,
    CE_READ_FAULT = 0x0B,
    CE_GENERAL_FAILURE = 0x0C,
};

// DOS error codes, as dos_last_error reports them.
enum dos_error : int {
    DOSERR_NONE = 0,
    DOSERR_FILE_NOT_FOUND = 2,
    DOSERR_PATH_NOT_FOUND = 3,
    DOSERR_TOO_MANY_OPEN_FILES = 4,
    DOSERR_ACCESS_DENIED = 5,
    DOSERR_INVALID_HANDLE = 6,
    DOSERR_NO_MEMORY = 8,
    DOSERR_INVALID_ACCESS = 12, // an open mode other than "rb", "wb", "wbx", "rt"
    DOSERR_INVALID_DATA = 13,   // a buffer too small for the answer, a size that overflows
    DOSERR_INVALID_DRIVE = 15,
    DOSERR_NOT_SAME_DEVICE = 17,
    DOSERR_NO_MORE_FILES = 18,
    // A critical error that was not retried fails its request with 19 + the critical code:
    // 19 write protect, 21 not ready, 29 write fault, 30 read fault, 31 general failure.
    DOSERR_CRITICAL_BASE = 19,
    DOSERR_FILE_EXISTS = 80,      // "wbx": something already has the name
    DOSERR_FAIL_ON_CRITICAL = 83, // the handler answered with a code other than 0, 1 or 2
};

// The error a request fails with when its critical error `code` is not retried.
constexpr int dos_error_for_critical(int code) {
    return DOSERR_CRITICAL_BASE + code;
}

// One directory search: the entry found last, and the state find-next goes on from.
struct dos_find {
    std::string name;        // the host name of the entry, case and length as on the host
    std::uint8_t attrib = 0; // DOS attributes of the entry
    std::uint32_t size = 0;  // bytes; 0FFFFFFFFh for a file of 4 GiB or more
    std::string host_path;   // full host path of the entry ("." and ".." as real directories)
    // Search state
    int drive = -1;        // 0 = A; -1 before a search has started
    std::string directory; // host path of the directory searched
    std::string pattern;   // the wildcard part of the pattern
    std::uint8_t mask = 0;
    std::vector<std::string> entries; // the directory's names, "." and ".." first, then sorted
    std::size_t next = 0;             // index of the next entry to look at
};

// Directory search: 0 when an entry was found, -1 when there is none (DOSERR_NO_MORE_FILES)
// or on an error. The pattern may carry a drive and directory; its last component is matched
// with DOS wildcards: '*' any run of characters, '?' one character, letters without regard to
// case, and a pattern ending in ".*" also matches names without a dot ("*.*" matches all).
// Entries whose attributes include hidden, system or directory bits are found only when the
// mask asks for them; ordinary files always are. Subdirectories list "." and ".." first, a
// drive's root never does; the other entries come in the byte order of their host names.
int dos_find_first(const char* pattern, std::uint8_t mask, dos_find& find);
int dos_find_next(dos_find& find);

// Drives: 0 = A. dos_set_drive returns the number of drive letters (26); selecting a drive that
// is not mapped leaves the default as it was.
int dos_get_drive();
int dos_set_drive(int drive);
bool dos_drive_exists(int drive); // mapped, whether or not its disk is in
// Current directory of a drive (0 = the default drive, 1 = A) without drive letter and without
// leading '\', components separated by '\' ("" at the root). 0 on success; -1 for a drive that
// is not mapped or not ready, or when the directory and its terminator do not fit `size` bytes
// (then `directory` holds the empty string). Reads no disk, so it raises no critical error.
int dos_get_cwd(int drive, char* directory, std::size_t size);
// Changes the current directory of the named (or default) drive; the default drive stays.
// 0 on success, -1 on failure.
int dos_chdir(const char* path);
// The host path a DOS or host name stands for ("" when it cannot be mapped: an unmapped drive
// letter, a host path outside every drive). Not a DOS request: no critical error, no disk
// access beyond matching names without regard to case.
std::string dos_host_path(const char* name);
// True when the directory `name` is the same host folder (device and inode) as the current
// directory of its drive or one of the folders on the way down to it, as a folder reached
// through a link that points back up is. Not a DOS request.
bool dos_folder_on_current_path(const char* name);

// What the host has under a name, a last symbolic link not followed. Not a DOS request.
pc::host_entry dos_entry_at(const char* name);

// Buffered files, opened "rb", "wb" or "rt" (text mode reads CR LF as one line break, a lone LF
// too, and ends at a Ctrl-Z). Only regular files and character devices can be opened. "wbx"
// asks for a new file (DOS "create new file"): it fails with DOSERR_FILE_EXISTS when anything,
// a symbolic link included, has the name; the file is readable by the user alone until it is
// closed complete, and then has the permissions of a created file; one whose data could not all
// be written is removed when it is closed.
struct dos_file;
dos_file* dos_fopen(const char* name, const char* mode);
// Opens for writing the new contents of `target` (pc/host_replace.h): a file no other name leads
// to, in the target's folder, readable by the user alone. dos_freplace puts it in the target's
// place; dos_fclose discards it. nullptr with the error set on failure.
dos_file* dos_fopen_replacement(const char* target);
// Completes a file of dos_fopen_replacement, gives it the target's permissions, owner and
// extended attributes, and renames it over the target in one step, then puts the folder on the
// disk. 0; 1 when the file is in place but the folder could not be put on the disk (it may not
// survive a power cut); -1 when the target is as it was (also for a target that is not a
// regular file of one link: DOSERR_ACCESS_DENIED). The file is closed in every case.
inline constexpr int dos_replaced_unsynced = 1;
int dos_freplace(dos_file* f);
std::size_t dos_fread(void* data, std::size_t size, std::size_t count, dos_file* f);
std::size_t dos_fwrite(const void* data, std::size_t size, std::size_t count, dos_file* f);
int dos_fgetc(dos_file* f); // the byte (0 … 255), or -1 at the end or on an error
// Reads up to size - 1 characters, up to and including a line break; nullptr at the end of the
// file before any character, on an error, or for a size below 1.
char* dos_fgets(char* line, int size, dos_file* f);
int dos_ferror(dos_file* f); // nonzero once a read or write failed (or for an unknown file)
// DOS "get device information" (IOCTL 4400h): dos_device_bit set for a character device, clear
// for a disk file; -1 for an unknown file.
inline constexpr int dos_device_bit = 0x80;
int dos_device_info(dos_file* f);
// Writes out what is buffered and has the host put the file's data on the disk (DOS "commit
// file"). 0, or -1 when the data did not reach the disk.
int dos_fcommit(dos_file* f);
// 0, or -1 when the close request failed or data given to dos_fwrite could not be written.
// The file is closed either way.
int dos_fclose(dos_file* f);
// Both names on one drive; an existing target is not replaced. 0 or -1.
int dos_rename(const char* from, const char* to);
int dos_remove(const char* name); // files only; 0 or -1

// The DOS error code of the last request that failed (kept until another one fails).
int dos_last_error();

// Critical errors. When a DOS request meets a device error (drive not ready, a read-only
// medium, a read or write fault, a full disk), the installed handler is called with the
// critical-error code, AX as a signed 16-bit value (negative, bit 15 set, for a device that is
// not a disk; for a disk error AL is the drive, 0 = A, and AH has bit 0 set for a write and
// bits 3-5 for the answers allowed) and the device header's segment and offset (not
// meaningful here). The handler ends with hardresume or hardretn, which never return; a
// handler that returns is taken as hardresume of its value. Answers: 0 ignore (the request
// fails, with 19 + the code), 1 retry (the host operation is tried again), 2 abort (the
// program ends with exit status 3, so atexit handlers run), other codes fail the request with
// DOSERR_FAIL_ON_CRITICAL. Without a handler the request just fails with 19 + the code. A device
// error met while the handler runs fails its request without calling the handler again.
//
// hardresume and hardretn unwind to the DOS request that called the handler, by an exception
// of the DOS layer's own: call them only from inside the handler, and do not catch (...)
// around them there. Called anywhere else they throw std::logic_error.
using harderr_handler = int (*)(int errval, int ax, int bp, int si);
void harderr(harderr_handler handler);   // nullptr removes the handler
[[noreturn]] void hardresume(int axret); // 0 ignore, 1 retry, 2 abort
[[noreturn]] void hardretn(int retn);    // the failing request fails with error `retn`

} // namespace b800
