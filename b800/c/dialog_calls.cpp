// The dialogs, menus, pickers, help browser and critical-error handler with C linkage: each
// hands its arguments to the C++ routine of the same name.
#include "b800/c.h"
#include "b800/dialog/error_handler.h"
#include "b800/dialog/file_picker.h"
#include "b800/dialog/messagebox.h"
#include "b800/dialog/pick_list.h"

int button(int y, unsigned char type) {
    return b800::button(y, type);
}
// A C string literal cannot be written to, so the prompt goes to the routine that leaves it
// as it is.
int messagebox(const char* prmpt, const char* title, const char* frame, unsigned char type) {
    return b800::messagebox(prmpt, title, frame, type);
}
int messageboxfile(const char* fname, const char* frame, int msgnum, unsigned char type) {
    return b800::messageboxfile(fname, frame, msgnum, type);
}
void inputbox(const char* prmpt, const char* frame, char* str, int maxwidth) {
    b800::inputbox(prmpt, frame, str, maxwidth);
}

int list_selection(const char* const* ptr) {
    return b800::list_selection(ptr);
}
int list_directory(const char* const* ptr) {
    return b800::list_directory(ptr);
}

int check_drv(int drv) {
    return b800::check_drv(drv);
}
int file_count(const char* filespec) {
    return b800::file_count(filespec);
}
int dir(const char* filespec, char* selection, char* attr) {
    return b800::dir(filespec, selection, attr);
}
int sort_dir(const void* a, const void* b) {
    return b800::sort_dir(a, b);
}
int xdir(int x, int y, const char* filespec, const char* title, char* fname, char* attr) {
    return b800::xdir(x, y, filespec, title, fname, attr);
}

int v_menu(vmenu_structure* vmaster, int start_x, int start_y) {
    return b800::v_menu(vmaster, start_x, start_y);
}
int v_menu_sub(vmenu_structure** vm, int start_x, int start_y) {
    return b800::v_menu_sub(vm, start_x, start_y);
}
int dummyfun() {
    return b800::dummyfun();
}
int dummy() {
    return b800::dummy();
}

int helpbrowser(const char* first_label, const char* file) {
    return b800::helpbrowser(first_label, file);
}
int hptf_open(const char* file, const char* label, helppage* ht) {
    return b800::hptf_open(file, label, ht);
}
int hptf_close(helppage* ht) {
    return b800::hptf_close(ht);
}
char* hptf_show(helppage* ht) {
    return b800::hptf_show(ht);
}

int error_handler(int errval, int ax, int bp, int si) {
    return b800::error_handler(errval, ax, bp, si);
}
int error_win(const char* msg) {
    return b800::error_win(msg);
}
