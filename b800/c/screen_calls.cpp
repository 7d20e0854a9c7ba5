// The screen routines with C linkage: each hands its arguments to the C++ routine of the same
// name.
#include "b800/c.h"

void init_qwrite() {
    b800::init_qwrite();
}
void set_screen_attr() {
    b800::set_screen_attr();
}
void test_dv() {
    b800::test_dv();
}
int test_ega() {
    return b800::test_ega();
}
void init_window() {
    b800::init_window();
}
void update_margins() {
    b800::update_margins();
}
// Folded to exactly 1 or 0 for C, while test_ega and what_blink hand on their int as it comes.
int screen_size_changed() {
    return b800::screen_size_changed() ? 1 : 0;
}

// Takes the addresses of the column and row, unlike print, so the caller needs two int variables
// and cannot pass constants.
void dma_print(int* x, int* y, const char* string) {
    b800::dma_print(x, y, string);
}
void print(int x, int y, const char* string) {
    b800::print(x, y, string);
}
void printchr(int x, int y, char ch) {
    b800::printchr(x, y, ch);
}
void print_here(const char* string) {
    b800::print_here(string);
}
void printchr_here(char ch) {
    b800::printchr_here(ch);
}
void dma_read(int x, int y, char* string, int length) {
    b800::dma_read(x, y, string, length);
}
// The source comes first and the destination second, the reverse of memcpy; const on string makes
// a swapped call with a const source fail to compile.
void move_scr_mem(const unsigned char* string, unsigned char* video, int number) {
    b800::move_scr_mem(string, video, number);
}
void hilight(int x, int y, int length, unsigned char hiattr) {
    b800::hilight(x, y, length, hiattr);
}

void ceol(int x, int y) {
    b800::ceol(x, y);
}
void cls() {
    b800::cls();
}
void gotoxy(int x, int y) {
    b800::gotoxy(x, y);
}
void scroll_up(int lines) {
    b800::scroll_up(lines);
}
void scroll_down(int lines) {
    b800::scroll_down(lines);
}
void set_mode(int mode) {
    b800::set_mode(mode);
}
void what_mode(int* mode, int* page) {
    b800::what_mode(mode, page);
}
void wherexy(int* x, int* y) {
    b800::wherexy(x, y);
}
// attr is a plain char here but unsigned char elsewhere: where char is signed, an attribute of F0h
// reads as -16, so convert it before comparing.
void readxy(char* ch, char* attr) {
    b800::readxy(ch, attr);
}
void what_cursor(int* start, int* end) {
    b800::what_cursor(start, end);
}
void read_color(int* fore, int* back) {
    b800::read_color(fore, back);
}
// Splits the attribute it is given, whereas read_color takes none and has just the two results.
void what_color(unsigned char attr, int* fore, int* back) {
    b800::what_color(attr, fore, back);
}
void cursor(int size) {
    b800::cursor(size);
}
void display_cursor() {
    b800::display_cursor();
}
void set_cursor(int start, int end) {
    b800::set_cursor(start, end);
}
void set_blink(int on) {
    b800::set_blink(on);
}
int what_blink() {
    return b800::what_blink();
}
// The button row paints between alt_screen(1) and alt_screen(0); a caller that follows this
// pattern must reach the closing call on each path.
void alt_screen(int action) {
    b800::alt_screen(action);
}
