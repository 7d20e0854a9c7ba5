#include "b800/pc/dos_state_internal.h"

#include "b800/pc/dos.h"
#include "b800/pc/dos_paths_internal.h"
#include "b800/pc/machine.h"

namespace b800::pc {

namespace {
dos_state& storage() {
    static dos_state s;
    return s;
}
bool& started() {
    static bool s = false;
    return s;
}
} // namespace

dos_state& dos() {
    if (!started()) {
        current(); // starting the first machine resets the DOS layer
    }
    return storage();
}

void set_dos_error(int error) {
    storage().last_error = error;
}

void reset_dos() {
    dos_state fresh;
    build_drive_table(current().config, fresh); // may throw: nothing is touched before
    reset_critical();
    close_leftover_files();
    storage() = std::move(fresh);
    started() = true;
}

} // namespace b800::pc

namespace b800 {
int dos_last_error() {
    return pc::dos().last_error;
}
} // namespace b800
