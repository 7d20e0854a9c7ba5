/*
 * Edits a working copy through edit_row, with the cursor starting behind the text, and writes it
 * back on Enter alone. If the copy can't be allocated, the caller sees Esc and an unchanged
 * buffer.
 */
#include "b800/input/line_editor.h"

#include "b800/input/edit_row_internal.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor_text_internal.h"

namespace b800 {

namespace {
bool ends_line(std::uint16_t key) {
    return key == keys::enter;
}
} // namespace

std::uint16_t getxs(char* str, int maxchar) {
    detail::working_text work(str, maxchar, 0);
    if (!work.obtained()) {
        return keys::esc;
    }
    int column = work.length() + 1; // just after the text
    const std::uint16_t key = detail::edit_row(work.text(), work.limit(), column, ends_line);
    if (key == keys::enter) {
        work.copy_to(str);
    }
    return key;
}

} // namespace b800
