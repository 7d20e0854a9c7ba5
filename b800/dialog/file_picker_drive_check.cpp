/*
 * Tests a drive by selecting it and reading back whether the selection took.
 */
#include "b800/dialog/file_picker.h"
#include "b800/pc/dos.h"

namespace b800 {

int check_drv(int drv) {
    const int saved = dos_get_drive();
    dos_set_drive(drv);
    const bool present = dos_get_drive() == drv;
    dos_set_drive(saved);
    return present ? 1 : 0;
}

} // namespace b800
