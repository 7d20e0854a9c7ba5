// The file and directory picker, once, for every file ("*.*").
#include "dialog/file_picker.h"
#include "term/terminal.h"

int main() {
    return b800::term::run("maintest22", [] {
        b800::maintest22();
        return 0;
    });
}
