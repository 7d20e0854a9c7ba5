/*
 * Sets up the screen, then hands xdir a heap buffer of xdir_path_size bytes; a failed allocation
 * returns before that.
 */
#include "dialog/file_picker.h"
#include "pc/heap.h"
#include "screen/screen.h"

namespace b800 {

void maintest22() {
    init_qwrite();
    pc::heap_bytes fname = pc::heap_bytes_alloc(xdir_path_size);
    if (fname == nullptr) {
        return;
    }
    char attr = 0;
    xdir(20, 10, "*.*", "File Open", reinterpret_cast<char*>(fname.get()), &attr);
}

} // namespace b800
