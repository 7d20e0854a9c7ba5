// The scrolling line editor: an empty text of up to 10 characters in a framed window 15
// columns wide. Enter or Esc ends it.
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"
#include "b800/term/terminal.h"
#include "b800/window/window.h"

namespace b800 {

void maintest() {
    char text[11] = "";
    const int handle = win_center(15, 1, single_frame, "", 0x1F, 0x1E);
    getxxs(text, 10);
    win_delete(handle);
}

} // namespace b800

int main() {
    return b800::term::run("maintest", [] {
        b800::init_qwrite();
        b800::maintest();
        return 0;
    });
}
