/* The toolkit's programming interface for C (C99 and later) and any language with a C FFI.
 *
 * Every routine has C linkage under the toolkit's own name and takes the toolkit's records;
 * scr, w, color and mn are the very objects the toolkit's C++ side uses. Strings are
 * NUL-terminated CP437 byte strings owned by the caller. The DOS and BIOS calls a program of
 * the PC era makes are in <b800/c/dos.h>, <b800/c/conio.h> and <b800/c/bios.h>.
 *
 * Program entry: in C, this header renames the program's main to b800_main (a function-like
 * macro, so a record field named main is left alone). The library's own main runs it on the
 * terminal backend with argc and argv, as b800::term::run runs a C++ program; a test runs
 * b800_main on a headless machine. Define B800_KEEP_MAIN before the include to keep a main
 * of one's own and call b800_run instead.
 *
 * Compiled as C++ this header names the C++ records and objects themselves (b800::scr is
 * ::scr) and declares the same C-linkage routines at global scope. */
#ifndef B800_C_H
#define B800_C_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#include "b800/dialog/button.h"
#include "b800/dialog/help.h"
#include "b800/dialog/vmenu.h"
#include "b800/input/field.h"
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
using b800::button_structure;
using b800::color;
using b800::field_structure;
using b800::help_arrows_step_links;
using b800::helppage;
using b800::menu_color;
using b800::mn;
using b800::scr;
using b800::screen_structure;
using b800::typing_replaces_offered_text;
using b800::vmasterp;
using b800::vmenu_exit_key;
using b800::vmenu_exit_keys;
using b800::vmenu_structure;
using b800::w;
using b800::window_color;
using b800::window_structure;
#define B800_C_BEGIN extern "C" {
#define B800_C_END }
#define B800_BOOL bool
#else
#include "b800/c/records.h"
typedef struct screen_structure screen_structure;
typedef struct window_structure window_structure;
typedef struct window_color window_color;
typedef struct menu_color menu_color;
typedef struct field_structure field_structure;
typedef struct vmenu_structure vmenu_structure;
typedef struct button_structure button_structure;
typedef struct helppage helppage;
#define B800_C_BEGIN
#define B800_C_END
#define B800_BOOL _Bool
#endif

/* Far and near pointers are plain pointers. */
#ifndef far
#define far
#endif
#ifndef near
#define near
#endif
#ifndef huge
#define huge
#endif

B800_C_BEGIN

#ifndef __cplusplus
extern screen_structure scr;
extern window_structure w[16];
extern window_color color;
extern menu_color mn;
extern vmenu_structure* vmasterp; /* a menu array for the program's own use */
/* The entry option for offered texts: the first printable key replaces the whole text. */
extern B800_BOOL typing_replaces_offered_text;
/* The help browser's arrow keys step through the links. */
extern B800_BOOL help_arrows_step_links;
/* Keys that leave a whole menu tree at once; the key that did, or 0. */
extern B800_BOOL (*vmenu_exit_keys)(uint16_t key);
extern uint16_t vmenu_exit_key;

/* Frame strings: top-left, top-right, bottom-left, bottom-right, horizontal, vertical. */
#define single_frame "\xDA\xBF\xC0\xD9\xC4\xB3"
#define double_frame "\xC9\xBB\xC8\xBC\xCD\xBA"
/* Button type bits: the result of button and messagebox is the chosen one's bit. */
#define button_save 0x80
#define button_ok 0x01
#define button_yes 0x10
#define button_no 0x20
#define button_cancel 0x02
#define button_retry 0x04
#define button_abort 0x40
#endif

/* Segment:offset pointers. MK_FP of the adapter's segments (B800h, B000h), the BIOS data
 * area or a shadow buffer points into the emulated PC's memory; FP_SEG and FP_OFF of any other
 * pointer give a segment of the program's own memory that MK_FP and int86x turn back into it. */
void* b800_mk_fp(unsigned int segment, unsigned int offset);
unsigned int b800_fp_seg(const void* p);
unsigned int b800_fp_off(const void* p);
#ifndef __cplusplus /* C++ has b800::MK_FP of its own */
#define MK_FP(seg, off) b800_mk_fp((unsigned int)(seg), (unsigned int)(off))
#define FP_SEG(p) b800_fp_seg((const void*)(p))
#define FP_OFF(p) b800_fp_off((const void*)(p))
#endif

/* Runs program on the terminal that standard input and output are, as the library's main runs
 * b800_main; returns its status, or 1 without running it when there is no terminal. */
int b800_run(const char* name, int (*program)(void)); /* NOLINT(modernize-redundant-void-arg): C */

/* Screen state and start-up */
void init_qwrite(void);
void set_screen_attr(void);
void test_dv(void);
int test_ega(void);
void init_window(void);
void update_margins(void);
int screen_size_changed(void); /* 1 or 0 */

/* Direct video output */
void dma_print(int* x, int* y, const char* string);
void print(int x, int y, const char* string);
void printchr(int x, int y, char ch);
void print_here(const char* string);
void printchr_here(char ch);
void dma_read(int x, int y, char* string, int length);
void move_scr_mem(const unsigned char far* string, unsigned char far* video, int number);
void hilight(int x, int y, int length, unsigned char hiattr);

/* Cursor and screen control */
void ceol(int x, int y);
void cls(void);
void gotoxy(int x, int y);
void scroll_up(int lines);
void scroll_down(int lines);
void set_mode(int mode);
void what_mode(int* mode, int* page);
void wherexy(int* x, int* y);
void readxy(char* ch, char* attr);
void what_cursor(int* start, int* end);
void read_color(int* fore, int* back);
void what_color(unsigned char attr, int* fore, int* back);
void cursor(int size);
void display_cursor(void);
void set_cursor(int start, int end);
void set_blink(int on);
int what_blink(void);

/* Off-screen output: 1 composes off-screen, 0 shows the composed copy */
void alt_screen(int action);

/* Keyboard */
void get_key(char* ch, char* ext);
void scan_key(char* ch, unsigned int* scancode);
void scan_xkey(char* ch, unsigned int* scancode, char* extended);
uint16_t read_key_code(void);

/* Line editor and its character-editing primitives */
uint16_t getxs(char* str, int maxchar);
uint16_t getxxs(char* str, int maxchar);
uint16_t win_gets(int x, int y, const char* frame_attr, const char* title,
                  unsigned char frame_color, unsigned char win_color, char* str, int maxchar);
void appendch(char* string, char ch);
void insertch(char* string, char ch, int pos);
void delmidch(char* string, int pos);
void overwrite(char* string, char ch, int pos);
void dellastch(char* string);

/* Form fields */
void field_make(field_structure* field);
void field_delete(field_structure* field);
void field_input(field_structure* field, int xref, int yref, unsigned char normal,
                 unsigned char hilight, const char* title);
uint16_t win_getfield(int x, int y, const char* frame_attr, const char* title,
                      unsigned char frame_color, unsigned char win_color, char* str, int maxchar,
                      int16_t* cur_pos);
uint16_t getfield(char* str, int maxchar, int16_t* cur_pos);
void show_info_line(int handle, const char* info);

/* The mouse: once started, every dialog also answers it. 1 when there is a mouse. */
int mouse_start(void);
int mouse_running(void);
/* Waits as getch does, or for a press of a mouse button: getch's character, or -1 for a press. */
int getch_or_click(void);

/* Windows */
int win_make(int x, int y, int width, int height, const char* array, const char* title,
             unsigned char frame_attr, unsigned char win_attr);
int win_center(int width, int height, const char* array, const char* title,
               unsigned char frame_attr, unsigned char win_attr);
void win_delete(int handle);
void win_delete_top(void);
void win_redraw_all(void);
int win_validate(int handle);
void win_save(void);
void win_pop_top(int handle);
void win_insert(int handle, int position);
void win_print(int handle, int x, int y, const char* string);
void win_cls(int handle);
void win_ceol(int handle, int x, int y);
void win_scroll_up(int handle, int lines);
void win_scroll_down(int handle, int lines);
void win_gotoxy(int handle, int x, int y);
unsigned char win_what_attt(int handle);
void win_set_attr(int handle, unsigned char attribute);
void win_up(int handle, int amount);
void win_down(int handle, int amount);
void win_left(int handle, int amount);
void win_right(int handle, int amount);

/* Frames */
void draw_frame(int x, int y, int width, int height, const char* array, const char* title,
                unsigned char attribute);
void draw_frameshdw(int x, int y, int width, int height, const char* array, const char* title,
                    unsigned char attribute);

/* Message boxes and buttons. The prompt is not changed: its lines are cut out of a copy. */
int button(int y, unsigned char type);
int messagebox(const char* prmpt, const char* title, const char* frame, unsigned char type);
int messageboxfile(const char* fname, const char* frame, int msgnum, unsigned char type);
void inputbox(const char* prmpt, const char* frame, char* str, int maxwidth);

/* Pick lists: a null-ended array of strings; the index chosen, or -1 */
int list_selection(const char* const* ptr);
int list_directory(const char* const* ptr);

/* File and directory picker: fname holds 256 bytes, selection 20 */
int check_drv(int drv);
int file_count(const char* filespec);
int dir(const char* filespec, char* selection, char* attr);
int sort_dir(const void* a, const void* b);
int xdir(int x, int y, const char* filespec, const char* title, char* fname, char* attr);

/* Vertical menus */
int v_menu(vmenu_structure* vmaster, int start_x, int start_y);
int v_menu_sub(vmenu_structure** vm, int start_x, int start_y);
int dummyfun(void);
int dummy(void);

/* Help browser */
int helpbrowser(const char* first_label, const char* file);
int hptf_open(const char* file, const char* label, helppage* ht);
int hptf_close(helppage* ht);
char* hptf_show(helppage* ht);

/* Critical-error handler: install with harderr(error_handler) */
int error_handler(int errval, int ax, int bp, int si);
int error_win(const char* msg);

/* String utilities */
int pos(const char* string, const char* pattern);
int strdisp(const char* s1, const char* s2);
int strcalc(const char* string, char ch);
void caps(char* string);
void lows(char* string);
void l_align(char* string);
void r_align(char* string);
void c_align(char* string);
void make_string(char* string, char letter, int count);
void trim_left(char* string);
void trim_right(char* string);
void copy(const char* from, char* to, int first, int length);

/* Bit operations on 16-bit values */
unsigned int getbits(unsigned int x, int p, int n);
unsigned int getbit(unsigned int x, int p);
unsigned int setbits(unsigned int x, int p, unsigned int n);
unsigned int setbit(unsigned int x, int p);
int calcbit(unsigned int inbyte, int type);

B800_C_END

#if !defined(__cplusplus) && !defined(B800_KEEP_MAIN)
#define main(...) b800_main(__VA_ARGS__)
#endif

#endif
