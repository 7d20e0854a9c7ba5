#include "b800/term/status_row.h"
#include "b800/term/terminal.h"
#include "painter/program_entry.h"
#include "painter/recovery.h"

namespace {

int paint() {
    b800::editor_options options;
    // The terminal shows the status line below the page where it has a row for it.
    options.status.show = [](const b800::status_cells& cells) {
        b800::term::show_status_row(cells);
    };
    options.status.hide = [] { b800::term::hide_status_row(); };
    return b800::main(options);
}

} // namespace

int main() {
    b800::term::set_last_words(b800::keep_page_now);
    return b800::term::run("b800paint", &paint);
}
