/*
 * Loads libansilove at run time and hands out a table of its functions. open_library opens the
 * library and has find fill each entry, stopping at the first missing name with the reason in
 * `why`. ansilove_library keeps that one result for all callers.
 */
#include "formats/ansilove_library.h"

#include <dlfcn.h>

namespace b800::formats {

namespace {
constexpr const char* library_name = "libansilove.so.1";

struct opened {
    ansilove_calls calls{};
    bool ok = false;
    std::string why;
};

// Call is deduced from the table field, and dlsym cannot check it: the field's type must match the
// library's real signature.
template <class Call> bool find(void* library, const char* name, Call& call, std::string& why) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        why = std::string(library_name) + " has no " + name;
        return false;
    }
    call = reinterpret_cast<Call>(symbol); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    return true;
}

opened open_library() {
    opened o;
    void* library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* error = dlerror();
        o.why = std::string("PNG export needs ") + library_name + " (the libansilove1 package): " +
                (error != nullptr ? error : "it cannot be opened");
        return o;
    }
    // The library stays open for the program's life: its calls are kept.
    o.ok = find(library, "ansilove_init", o.calls.init, o.why) &&
           find(library, "ansilove_error", o.calls.error, o.why) &&
           find(library, "ansilove_binary", o.calls.binary, o.why) &&
           find(library, "ansilove_xbin", o.calls.xbin, o.why) &&
           find(library, "ansilove_clean", o.calls.clean, o.why);
    return o;
}
} // namespace

const ansilove_calls* ansilove_library(std::string& why) {
    // Initialised on the first call only, so a failure is kept as well and loading is not tried
    // again.
    static const opened library = open_library();
    if (!library.ok) {
        why = library.why;
        return nullptr;
    }
    return &library.calls;
}

} // namespace b800::formats
