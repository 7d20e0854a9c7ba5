/*
 * Holds one optional row for the whole program, which the public functions set, clear and read
 * through a single function-local static.
 */
#include "b800/term/status_row.h"

namespace b800::term {

namespace {
std::optional<status_row_cells>& shown_row() {
    static std::optional<status_row_cells> row;
    return row;
}
} // namespace

void show_status_row(std::span<const std::uint8_t> cells) {
    // Copies the cells; an empty span still counts as a row.
    shown_row() = status_row_cells(cells.begin(), cells.end());
}

void hide_status_row() {
    shown_row().reset();
}

const std::optional<status_row_cells>& status_row() {
    return shown_row();
}

} // namespace b800::term
