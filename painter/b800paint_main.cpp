#include <span>

#include "b800/term/status_row.h"
#include "b800/term/terminal.h"
#include "painter/command_line.h"
#include "painter/program_entry.h"
#include "painter/recovery.h"

namespace {

b800::painter_command command;

int paint() {
    b800::editor_options options;
    // The terminal shows the status line below the page where it has a row for it.
    options.status.show = [](const b800::status_cells& cells) {
        b800::term::show_status_row(cells);
    };
    options.status.hide = [] { b800::term::hide_status_row(); };
    options.file = command.file;
    options.width = command.width;
    options.height = command.height;
    return b800::main(options, command.intro);
}

} // namespace

int main(int argc, char** argv) {
    command = b800::read_painter_command(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (command.what != b800::painter_command::action::paint) {
        return b800::answer_painter_command(command);
    }
    b800::term::set_last_words(b800::keep_page_now);
    // "auto" leaves the terminal a row below the mode for the status line.
    const b800::term::run_options options{command.mode, 1};
    return b800::term::run("b800paint", options, &paint);
}
