#include "b800/input/edit_row_internal.h"

#include "b800/screen/screen.h"

namespace b800::detail {

void redraw_edit_row(const char* text, int column) {
    alt_screen(1);
    ceol(1, 1);
    print(1, 1, text);
    gotoxy(column, 1);
    alt_screen(0);
}

std::optional<int> clicked_edit_column(const mouse_action& a) {
    const auto cell = cell_in_active_region(a);
    if (a.what != mouse_action::kind::press || a.button != 0 || !cell || cell->y != 1) {
        return std::nullopt;
    }
    return cell->x;
}

} // namespace b800::detail
