#pragma once
// libansilove, which draws the PNG pictures, opened on the first PNG export rather than at every
// start: it pulls in libgd and its image codecs, dozens of libraries a program that never writes
// a PNG should not load.
#include <ansilove.h>

#include <string>

namespace b800::formats {

// The library's calls that the PNG writer makes.
struct ansilove_calls {
    int (*init)(ansilove_ctx*, ansilove_options*);
    char* (*error)(ansilove_ctx*);
    int (*binary)(ansilove_ctx*, ansilove_options*);
    int (*xbin)(ansilove_ctx*, ansilove_options*);
    int (*clean)(ansilove_ctx*);
};

// The calls, the library opened the first time; nullptr with `why` set to one line saying what
// is missing when it cannot be opened (every later call says the same).
const ansilove_calls* ansilove_library(std::string& why);

} // namespace b800::formats
