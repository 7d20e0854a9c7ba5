#pragma once
// Internal helpers shared by the BIOS video service and the ports.
#include "b800/pc/machine.h"

namespace b800::pc {

// Text memory of the current mode's page: B000h in mode 7, B800h + page × 4 KiB otherwise.
std::uint8_t* page_memory(machine& m, int page);
int columns_of_mode(int mode);
// Puts the adapter into `mode` as INT 10h function 00h does, clearing its text memory unless
// told to keep it.
void bios_set_mode(machine& m, int mode, bool clear = true);
bool in_retrace(const machine& m);

} // namespace b800::pc
