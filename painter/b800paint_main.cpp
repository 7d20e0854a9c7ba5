#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "b800/screen/screen.h"
#include "b800/term/status_row.h"
#include "b800/term/terminal.h"
#include "painter/command_line.h"
#include "painter/program_entry.h"
#include "painter/recovery.h"

namespace {

b800::painter_command command;

// The status line across the screen's width: its cells, then blanks in the colour of its last
// cell out to a wider mode's last column.
std::vector<std::uint8_t> across_the_screen(const b800::status_cells& cells) {
    const std::size_t width = std::max<std::size_t>(
        static_cast<std::size_t>(b800::scr.columns) * b800::pc::cell_bytes, cells.size());
    std::vector<std::uint8_t> row(cells.begin(), cells.end());
    while (row.size() < width) {
        row.push_back(' ');
        row.push_back(cells.back());
    }
    return row;
}

int paint() {
    b800::editor_options options;
    // The terminal shows the status line below the page where it has a row for it.
    options.status.show = [](const b800::status_cells& cells) {
        b800::term::show_status_row(across_the_screen(cells));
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
