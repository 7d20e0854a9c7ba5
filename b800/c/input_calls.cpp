// The keyboard, line editor and form routines with C linkage: each hands its arguments to the
// C++ routine of the same name.
#include "b800/c.h"
#include "b800/input/edit.h"
#include "b800/input/info_line.h"
#include "b800/input/keyboard.h"
#include "b800/input/mouse.h"

// The b800:: prefix matters in each of these wrappers: a bare get_key(ch, ext) would find this
// very function and recurse without end.
void get_key(char* ch, char* ext) {
    b800::get_key(ch, ext);
}
// scancode must point at a whole unsigned int, whereas get_key's second argument points at a
// single char; the two out-parameters are not interchangeable.
void scan_key(char* ch, unsigned int* scancode) {
    b800::scan_key(ch, scancode);
}
void scan_xkey(char* ch, unsigned int* scancode, char* extended) {
    b800::scan_xkey(ch, scancode, extended);
}
uint16_t read_key_code() {
    return b800::read_key_code();
}

uint16_t getxs(char* str, int maxchar) {
    return b800::getxs(str, maxchar);
}
uint16_t getxxs(char* str, int maxchar) {
    return b800::getxxs(str, maxchar);
}
uint16_t win_gets(int x, int y, const char* frame_attr, const char* title,
                  unsigned char frame_color, unsigned char win_color, char* str, int maxchar) {
    return b800::win_gets(x, y, frame_attr, title, frame_color, win_color, str, maxchar);
}
void appendch(char* string, char ch) {
    b800::appendch(string, ch);
}
void insertch(char* string, char ch, int pos) {
    b800::insertch(string, ch, pos);
}
void delmidch(char* string, int pos) {
    b800::delmidch(string, pos);
}
void overwrite(char* string, char ch, int pos) {
    b800::overwrite(string, ch, pos);
}
void dellastch(char* string) {
    b800::dellastch(string);
}

// field points at the first record of a form, which runs on until a record whose prompt is null;
// an array without that end mark has no other length to stop at.
void field_make(field_structure* field) {
    b800::field_make(field);
}
void field_delete(field_structure* field) {
    b800::field_delete(field);
}
// Belongs between field_make and field_delete: before field_make, string may be null or just the
// initial text, not yet a buffer of max + 1 bytes.
void field_input(field_structure* field, int xref, int yref, unsigned char normal,
                 unsigned char hilight, const char* title) {
    b800::field_input(field, xref, yref, normal, hilight, title);
}
// cur_pos has the type of field_structure's cursor_loc, so the address of that field fits here.
uint16_t win_getfield(int x, int y, const char* frame_attr, const char* title,
                      unsigned char frame_color, unsigned char win_color, char* str, int maxchar,
                      int16_t* cur_pos) {
    return b800::win_getfield(x, y, frame_attr, title, frame_color, win_color, str, maxchar,
                              cur_pos);
}
uint16_t getfield(char* str, int maxchar, int16_t* cur_pos) {
    return b800::getfield(str, maxchar, cur_pos);
}
void show_info_line(int handle, const char* info) {
    b800::show_info_line(handle, info);
}

// The condition folds the C++ result to exactly 1 or 0, so C callers may compare with 1.
int mouse_start() {
    return b800::mouse_start() ? 1 : 0;
}
int mouse_running() {
    return b800::mouse_running() ? 1 : 0;
}
int getch_or_click() {
    return b800::getch_or_click();
}
