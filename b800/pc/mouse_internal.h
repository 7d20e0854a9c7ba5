#pragma once
// What the mouse driver hears of the BIOS: like a driver hooked into INT 10h, it takes the
// virtual screen of a new text mode or font.
#include "b800/pc/machine.h"

namespace b800::pc {

// After a mode set or a font load: a driver that has been reset spans the new virtual screen,
// its limits the whole of it and the pointer kept inside.
void mouse_follow_mode(machine& m);

} // namespace b800::pc
