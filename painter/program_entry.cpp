#include "painter/program_entry.h"

#include "b800/pc/console.h"
#include "painter/screen_file.h"

namespace b800 {

int main() {
    return main(editor_options{});
}

int main(const editor_options& options) {
    // A missing image leaves the screen as it is; the wait for a key comes all the same. An
    // extended key at the first image leaves its scan code for the second wait to take.
    screen_load("intro.scn");
    getch();
    screen_load("disclaim.scn");
    getch();
    return create_page(options);
}

} // namespace b800
