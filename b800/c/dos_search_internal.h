#pragma once
// Directory searches of C programs. Each is kept by the address of the record it fills (a DOS
// transfer area, an ffblk), so the next call on that record goes on with it; a search that
// has run out is forgotten, and all are when another machine starts.
#include <cstdint>

namespace b800::c_api {

struct found_entry {
    char name[13] = {}; // the host name; names longer than DOS's twelve characters are passed over
    std::uint8_t attrib = 0;
    std::uint32_t size = 0;
};

// 0 with the entry, or the DOS error code (18: no more entries).
int search_first(const void* record, const char* pattern, std::uint8_t mask, found_entry& entry);
int search_next(const void* record, found_entry& entry);

} // namespace b800::c_api
