/* The console calls of the PC-era C runtime on the emulated PC. Put b800/c first on the
 * include path to reach it as <conio.h>. gotoxy is the toolkit's own (<b800/c.h>): it places
 * the cursor relative to the active window. */
#ifndef B800_C_CONIO_H
#define B800_C_CONIO_H

#include "b800/c.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Waits for a key without echo; an extended key gives 0 first, then its scan code. */
int getch(void);
/* Pushes one character back for the next getch: c, or -1 (EOF) when one is pending. */
int ungetch(int c);
/* Nonzero when getch would return at once. With nothing queued it asks the host: the
 * terminal shows the screen and takes the keys typed, without waiting; a headless machine
 * hands the question to its test, as a key wait does. */
int kbhit(void);
/* Writes the string at the cursor through the BIOS teletype; returns the last character. */
int cputs(const char* s);
/* One character at the cursor; returns it. */
int putch(int c);

#ifdef __cplusplus
}
#endif

#endif
