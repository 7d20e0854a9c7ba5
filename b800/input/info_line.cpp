/*
 * Clears the window before printing; 11 characters on 80 columns start at 40 - 5 = 35.
 */
#include <cstring>

#include "b800/input/info_line.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"

namespace b800 {

void show_info_line(int handle, const char* info) {
    win_pop_top(handle);
    win_cls(handle);
    if (info != nullptr) {
        win_print(handle, scr.columns / 2 - static_cast<int>(std::strlen(info)) / 2, 1, info);
    }
}

} // namespace b800
