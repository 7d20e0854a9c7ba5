// Off-screen composition and highlighting: a window is filled while output goes to an
// off-screen copy, one cell is re-coloured, and the finished picture appears at once.
#include "b800/input/keyboard.h"
#include "b800/screen/screen.h"
#include "b800/term/terminal.h"
#include "b800/window/window.h"

namespace b800 {

void hilight_example() {
    const int handle = win_center(30, 20, "", "", 0x34, 0x34);
    alt_screen(1);
    for (int row = 1; row <= 10; ++row) {
        print(1, row, "hi!!!");
    }
    hilight(1, 1, 1, 0x14);
    alt_screen(0);
    char ch = 0;
    char ext = 0;
    get_key(&ch, &ext);
    win_delete(handle);
}

} // namespace b800

int main() {
    return b800::term::run("hilight_example", [] {
        b800::init_qwrite();
        b800::hilight_example();
        return 0;
    });
}
