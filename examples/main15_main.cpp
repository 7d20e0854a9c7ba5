// The line editor in a window of its own: "012345678" edited with up to 20 characters.
// Enter or Esc ends it.
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"
#include "b800/term/terminal.h"
#include "b800/window/window.h"

namespace b800 {

void main15() {
    char text[21] = "012345678";
    win_gets(30, 12, single_frame, "email address", 0x1F, 0x1E, text, 20);
}

} // namespace b800

int main() {
    return b800::term::run("main15", [] {
        b800::init_qwrite();
        b800::main15();
        return 0;
    });
}
