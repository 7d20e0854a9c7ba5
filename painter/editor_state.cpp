/*
 * Carries cursor, colours and file between the editor and its undo history, and keeps cursor and
 * view on the page. The current attribute lives in the global scr, so view() reads it there and
 * show() writes it back.
 */
#include "painter/editor_state.h"

#include <algorithm>

#include "b800/screen/screen.h"

namespace b800 {

editor_view editor_state::view() const {
    return {x, y, fc, bc, scr.current, files, page.stored()};
}

void editor_state::show(const editor_view& v) {
    x = v.x;
    y = v.y;
    fc = v.fc;
    bc = v.bc;
    scr.current = v.current;
    files = v.files;
}

void editor_state::keep_cursor_in_view() {
    x = std::clamp(x, 1, page.width());
    y = std::clamp(y, 1, page.height());
    screen.follow(x, y);
    screen.clamp_to(page);
}

void editor_state::scroll(int dx, int dy) {
    screen.left += dx;
    screen.top += dy;
    screen.clamp_to(page);
    // The cursor takes the full step even where the page's edge stopped the view, so it can still
    // reach the last row or column.
    x += dx;
    y += dy;
    keep_cursor_in_view();
}

bool editor_state::undo() {
    editor_view v = view();
    if (!history.undo(v, page)) {
        return false;
    }
    show(v);
    return true;
}

bool editor_state::redo() {
    editor_view v = view();
    if (!history.redo(v, page)) {
        return false;
    }
    show(v);
    return true;
}

} // namespace b800
