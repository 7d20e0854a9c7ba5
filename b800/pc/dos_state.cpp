/*
 * Looks up the DOS layer in the current machine at each call and keeps the last error there.
 */
#include "b800/pc/dos_state_internal.h"

#include "b800/pc/machine.h"

namespace b800::pc {

dos_state& dos() {
    return *current().dos_layer;
}

void set_dos_error(int error) {
    dos().last_error = error;
}

} // namespace b800::pc

namespace b800 {
int dos_last_error() {
    return pc::dos().last_error;
}
} // namespace b800
