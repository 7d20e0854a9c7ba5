/*
 * Calls init_qwrite before xdir, which gets a buffer of xdir_path_size bytes; without that buffer
 * it returns early.
 */
#include "examples/maintest22.h"
#include "b800/dialog/file_picker.h"
#include "b800/pc/heap.h"
#include "b800/screen/screen.h"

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
