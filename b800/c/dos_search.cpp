#include <cstdint>
#include <cstring>
#include <map>

#include "b800/c/dos_search_internal.h"
#include "b800/pc/dos.h"
#include "b800/pc/machine.h"

namespace b800::c_api {

namespace {

struct searches {
    std::uint64_t run = 0;
    std::map<const void*, dos_find> by_record;
};

std::map<const void*, dos_find>& searches_of_this_machine() {
    static searches s;
    const std::uint64_t run = pc::current().run;
    if (s.run != run) {
        s = searches{};
        s.run = run;
    }
    return s.by_record;
}

// Takes the entry the search stands at, or passes on to the next that fits DOS's names.
int take_entry(const void* record, int result, found_entry& entry) {
    auto& all = searches_of_this_machine();
    dos_find& find = all[record];
    while (result == 0 && find.name.size() >= sizeof entry.name) {
        result = dos_find_next(find);
    }
    if (result != 0) {
        all.erase(record);
        const int error = dos_last_error();
        return error != DOSERR_NONE ? error : DOSERR_NO_MORE_FILES;
    }
    std::memcpy(entry.name, find.name.c_str(), find.name.size() + 1);
    entry.attrib = find.attrib;
    entry.size = find.size;
    return 0;
}

} // namespace

int search_first(const void* record, const char* pattern, std::uint8_t mask, found_entry& entry) {
    dos_find& find = searches_of_this_machine()[record];
    find = dos_find{};
    return take_entry(record, dos_find_first(pattern, mask, find), entry);
}

int search_next(const void* record, found_entry& entry) {
    auto& all = searches_of_this_machine();
    const auto it = all.find(record);
    if (it == all.end()) {
        return DOSERR_NO_MORE_FILES;
    }
    return take_entry(record, dos_find_next(it->second), entry);
}

} // namespace b800::c_api
