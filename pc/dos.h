#pragma once
// DOS services of the emulated PC: drives mapped to host directories, per-drive current
// directories, directory search, buffered files, and the critical-error hook.
//
// Names handed to these calls may be DOS paths ("C:\ART\LOGO.SCN", "..\X.SCN", relative to
// the default drive's current directory) or host paths ("/home/ann/art/LOGO.SCN"); '/' and
// '\' both separate. Paths handed back to callers are host paths.
#include <cstddef>
#include <cstdint>
#include <string>

namespace b800 {

// DOS file attributes
inline constexpr std::uint8_t FA_RDONLY = 0x01;
inline constexpr std::uint8_t FA_HIDDEN = 0x02;
inline constexpr std::uint8_t FA_SYSTEM = 0x04;
inline constexpr std::uint8_t FA_LABEL = 0x08;
inline constexpr std::uint8_t FA_DIREC = 0x10;
inline constexpr std::uint8_t FA_ARCH = 0x20;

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

// One directory search: the pattern and mask it was started with, and the entry found last.
struct dos_find {
    std::string name;        // the host name of the entry, case and length as on the host
    std::uint8_t attrib = 0; // DOS attributes of the entry
    std::uint32_t size = 0;
    std::string host_path; // full host path of the entry
    // Search state
    std::string directory;
    std::string pattern;
    std::uint8_t mask = 0;
    std::size_t next = 0;
};

// Directory search: 0 when an entry was found, -1 when there is none (or on an error).
// Entries whose attributes include hidden, system or directory bits are found only when the
// mask asks for them; ordinary files always are.
int dos_find_first(const char* pattern, std::uint8_t mask, dos_find& find);
int dos_find_next(dos_find& find);

// Drives: 0 = A. dos_set_drive returns the number of drives (26); selecting a drive that is
// not mapped leaves the default as it was.
int dos_get_drive();
int dos_set_drive(int drive);
bool dos_drive_exists(int drive);
// Current directory of a drive (0 = the default drive, 1 = A) without drive letter and
// without leading '\'; 0 on success, -1 for a drive that is not mapped or not ready.
int dos_get_cwd(int drive, char* directory, std::size_t size);
// Changes the current directory of the named (or default) drive; 0 on success, -1 on failure.
int dos_chdir(const char* path);
// The host path a DOS or host name stands for ("" when it cannot be mapped).
std::string dos_host_path(const char* name);

// Buffered files, opened "rb", "wb" or "rt" (text mode reads CR LF as one line break).
struct dos_file;
dos_file* dos_fopen(const char* name, const char* mode);
std::size_t dos_fread(void* data, std::size_t size, std::size_t count, dos_file* f);
std::size_t dos_fwrite(const void* data, std::size_t size, std::size_t count, dos_file* f);
int dos_fgetc(dos_file* f); // -1 at the end
char* dos_fgets(char* line, int size, dos_file* f);
int dos_ferror(dos_file* f);
int dos_fclose(dos_file* f); // 0, or -1 when buffered data could not be written
int dos_rename(const char* from, const char* to);
int dos_remove(const char* name);

// Critical errors. The handler gets the DOS error code, AX (bit 15 clear for a disk error, AL
// the drive, 0 = A) and the device header's segment and offset. It ends with hardresume or
// hardretn, which never return.
using harderr_handler = int (*)(int errval, int ax, int bp, int si);
void harderr(harderr_handler handler);
[[noreturn]] void hardresume(int axret); // 0 ignore, 1 retry, 2 abort
[[noreturn]] void hardretn(int retn);    // the failing request fails with error `retn`

} // namespace b800

namespace b800::pc {
// Resets drives, current directories, open-file bookkeeping, the handler and injected faults
// for a fresh machine.
void reset_dos();
} // namespace b800::pc
