/* The BIOS calls of the PC-era C runtime on the emulated PC. Put b800/c first on the include
 * path to reach it as <bios.h>. */
#ifndef B800_C_BIOS_H
#define B800_C_BIOS_H

#include "b800/c/dos.h"

#ifdef __cplusplus
extern "C" {
#endif

/* INT 16h: 0 waits for a key and returns its code (scan << 8 | character), 1 the next key's
 * code without taking it (0 when none is queued), 2 the shift flags. */
int bioskey(int cmd);

#ifdef __cplusplus
}
#endif

#endif
