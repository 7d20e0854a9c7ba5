/* The DOS and BIOS calls of the PC-era C runtime, on the emulated PC: software interrupts
 * through register records, directory search, drives, the critical-error hook and delays.
 * Put b800/c first on the include path to reach it as <dos.h>.
 *
 * int86 reaches INT 10h (video), 16h (keyboard) and 33h (mouse) of the emulated BIOS, and
 * INT 21h for console output (02h a character, 09h a string ended by '$'), the version (30h:
 * 5.0) and the DOS layer's drive, directory and file functions: 0Eh select drive,
 * 19h current drive, 1Ah set and 2Fh get the transfer area,
 * 3Bh change directory, 3Ch create, 3Dh open (read only), 3Eh close, 3Fh read,
 * 40h write, 41h delete, 47h current directory, 4Eh find first, 4Fh find next, 56h rename.
 * Any other interrupt or function fails as DOS does: carry set and AX = 1 (invalid function).
 * A pointer passed in DS:DX, DS:SI or ES:DI is made with MK_FP, or FP_SEG and FP_OFF of any
 * pointer of the program. */
#ifndef B800_C_DOS_H
#define B800_C_DOS_H

#include "b800/c.h"

#ifdef __cplusplus
#include "b800/pc/dos.h"
using b800::FA_ARCH;
using b800::FA_DIREC;
using b800::FA_HIDDEN;
using b800::FA_LABEL;
using b800::FA_RDONLY;
using b800::FA_SYSTEM;
extern "C" {
#endif

/* 16-bit registers, so that each byte register lies over its half of the word as on the PC. */
struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};
struct SREGS {
    unsigned short es, cs, ss, ds;
};

/* Returns AX after the call; out->x.cflag is 1 when the call failed. */
int int86(int intno, union REGS* in, union REGS* out);
int int86x(int intno, union REGS* in, union REGS* out, struct SREGS* segs);
int intdos(union REGS* in, union REGS* out);
int intdosx(union REGS* in, union REGS* out, struct SREGS* segs);
/* The segment registers a call starts with: all the program's own data segment. */
void segread(struct SREGS* segs);

/* DOS file attributes; C++ has the DOS layer's own constants of these names. */
#ifndef __cplusplus
#define FA_RDONLY 0x01
#define FA_HIDDEN 0x02
#define FA_SYSTEM 0x04
#define FA_LABEL 0x08
#define FA_DIREC 0x10
#define FA_ARCH 0x20
#endif

/* One directory search. ff_reserved keeps the search's place for findnext. */
struct ffblk {
    char ff_reserved[21];
    char ff_attrib;
    unsigned short ff_ftime;
    unsigned short ff_fdate;
    long ff_fsize;
    char ff_name[13];
};
/* 0 with the first or next entry in ffblk; -1 when there is none or on an error, with the
 * DOS error code in _doserrno (18: no more files). */
int findfirst(const char* pathname, struct ffblk* ffblk, int attrib);
int findnext(struct ffblk* ffblk);
extern int _doserrno;

/* Drives: 0 = A. setdisk returns the number of drive letters. */
int getdisk(void);
int setdisk(int drive);

/* The critical-error hook. The handler gets the critical code, AX (bit 15 set for a device
 * that is not a disk; AL the drive), and the device header's segment and offset; it ends with
 * hardresume (0 ignore, 1 retry, 2 abort) or hardretn (fail the request with that error), or
 * returns its answer. */
void harderr(int (*handler)(int errval, int ax, int bp, int si));
void hardresume(int axret);
void hardretn(int retn);

/* The adapter's ports (3D8h mode control, 3DAh status); others read FFh and ignore writes. */
int inp(unsigned int port);
int outp(unsigned int port, int value);
#define inportb(port) ((unsigned char)inp(port))
#define outportb(port, value) ((void)outp((port), (value)))

/* Shows the screen on the terminal and takes the keys typed, then waits milliseconds. */
void delay(unsigned int milliseconds);

#ifdef __cplusplus
}
#endif

#endif
