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

} // namespace b800::detail
