/* The C side of the C interface's tests: routines written in C (c_families.c) that call one
   family of the toolkit each, for the tests to run on a headless machine and check. */
#ifndef B800_TEST_C_FAMILIES_H
#define B800_TEST_C_FAMILIES_H
#include "b800/c.h"

#ifdef __cplusplus
extern "C" {
#endif
// The addresses of the records as the C program sees them.
const void* c_address_of_scr(void);
const void* c_address_of_w(void);
const void* c_address_of_color(void);
const void* c_address_of_mn(void);
// The C compiler's sizes and offsets of the records, in the order c_families.c lists them.
int c_record_layout(size_t* values, int capacity);

void c_screen_family(void);
int c_window_family(void);
unsigned int c_keyboard_family(void);
uint16_t c_line_editor_family(char* text, int size);
void c_form_family(char* name, char* phone);
int c_messagebox_family(void);
int c_pick_list_family(void);
int c_file_picker_family(void);
int c_menu_family(int* called);
int c_help_family(const char* file);
int c_critical_error_family(int* handler_calls, int* drive_seen);
int c_string_family(char* out);
int c_console_family(int* got);
int c_dos_family(char* cwd); // cwd: 64 bytes
int c_far_pointer_family(void);
int c_mouse_family(int* running);
#ifdef __cplusplus
}
#endif
#endif
