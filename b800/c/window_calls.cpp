// The window routines with C linkage: each hands its arguments to the C++ routine of the same
// name.
#include "b800/c.h"

// array and title share one type, as do frame_attr and win_attr, so exchanging either pair
// compiles without complaint and shows up only on the screen.
int win_make(int x, int y, int width, int height, const char* array, const char* title,
             unsigned char frame_attr, unsigned char win_attr) {
    return b800::win_make(x, y, width, height, array, title, frame_attr, win_attr);
}
int win_center(int width, int height, const char* array, const char* title,
               unsigned char frame_attr, unsigned char win_attr) {
    return b800::win_center(width, height, array, title, frame_attr, win_attr);
}
// Takes the window by handle, wherever it stands in the stack; win_delete_top needs none, since
// scr.list[scr.ptr] names the top window.
void win_delete(int handle) {
    b800::win_delete(handle);
}
void win_delete_top() {
    b800::win_delete_top();
}
void win_redraw_all() {
    b800::win_redraw_all();
}
// The int is passed on as it comes, not folded to 1 or 0, so test it against zero rather than
// against 1.
int win_validate(int handle) {
    return b800::win_validate(handle);
}
void win_save() {
    b800::win_save();
}
void win_pop_top(int handle) {
    b800::win_pop_top(handle);
}
void win_insert(int handle, int position) {
    b800::win_insert(handle, position);
}
// The handle goes before the position; as all three are ints, a wrong order compiles.
void win_print(int handle, int x, int y, const char* string) {
    b800::win_print(handle, x, y, string);
}
void win_cls(int handle) {
    b800::win_cls(handle);
}
void win_ceol(int handle, int x, int y) {
    b800::win_ceol(handle, x, y);
}
void win_scroll_up(int handle, int lines) {
    b800::win_scroll_up(handle, lines);
}
void win_scroll_down(int handle, int lines) {
    b800::win_scroll_down(handle, lines);
}
void win_gotoxy(int handle, int x, int y) {
    b800::win_gotoxy(handle, x, y);
}
// The result has the type win_set_attr takes, so a caller can keep it and hand it back later.
unsigned char win_what_attt(int handle) {
    return b800::win_what_attt(handle);
}
void win_set_attr(int handle, unsigned char attribute) {
    b800::win_set_attr(handle, attribute);
}
void win_up(int handle, int amount) {
    b800::win_up(handle, amount);
}
void win_down(int handle, int amount) {
    b800::win_down(handle, amount);
}
void win_left(int handle, int amount) {
    b800::win_left(handle, amount);
}
void win_right(int handle, int amount) {
    b800::win_right(handle, amount);
}

// Takes a single attribute and returns no handle, so there is nothing to give to win_delete
// afterwards.
void draw_frame(int x, int y, int width, int height, const char* array, const char* title,
                unsigned char attribute) {
    b800::draw_frame(x, y, width, height, array, title, attribute);
}
// The parameters match those of draw_frame one for one, so a call can change from one to the other
// by name alone.
void draw_frameshdw(int x, int y, int width, int height, const char* array, const char* title,
                    unsigned char attribute) {
    b800::draw_frameshdw(x, y, width, height, array, title, attribute);
}
