#include "painter/editor_state.h"

#include "b800/screen/screen.h"

namespace b800 {

editor_view editor_state::view() const {
    // Built in place: the editor takes a view around every key, and a default one would first
    // clear the two pages it holds.
    return {read_page(), x, y, fc, bc, scr.current, files};
}

void editor_state::show(const editor_view& v) {
    write_page(v.page);
    x = v.x;
    y = v.y;
    fc = v.fc;
    bc = v.bc;
    scr.current = v.current;
    files = v.files;
}

bool editor_state::undo() {
    editor_view v = view();
    if (!history.undo(v)) {
        return false;
    }
    show(v);
    return true;
}

bool editor_state::redo() {
    editor_view v = view();
    if (!history.redo(v)) {
        return false;
    }
    show(v);
    return true;
}

} // namespace b800
