/*
 * Runs forms: field_make swaps the initial texts for heap buffers, field_input edits them in a
 * framed window, and field_delete frees them, in that order. The loop of field_input picks a field
 * from the last key, edits it with win_getfield and repaints the form for the next pass. A click
 * takes another path: form_in_progress lends field_clicked to the field editor, which reports a
 * hit as Tab, and take_form_click then hands over the field and column that were hit.
 */
#include <algorithm>
#include <cstring>

#include "b800/input/field.h"
#include "b800/input/field_mouse_internal.h"
#include "b800/input/info_line.h"
#include "b800/input/keys.h"
#include "b800/pc/heap.h"
#include "b800/pc/process.h"
#include "b800/screen/screen.h"
#include "b800/window/scoped_window.h"

namespace b800 {

namespace {

// Frame, interior and info line of every form: bright white on blue.
constexpr std::uint8_t form_attr = 0x1F;
// The edit window has no frame; its frame colour is never seen.
constexpr std::uint8_t unseen_frame_attr = 0x11;

int capacity(const field_structure& f) {
    // A negative max counts as 0, so the buffer sizes and widths worked out from it cannot go
    // below zero.
    return std::clamp<int>(f.max, 0, field_max_length);
}

int prompt_length(const field_structure& f) {
    return static_cast<int>(std::strlen(f.prompt));
}

int field_count(const field_structure* field) {
    int n = 0;
    while (field[n].prompt != nullptr) {
        ++n;
    }
    return n;
}

void draw_fields(const field_structure* field, int count) {
    for (int i = 0; i < count; ++i) {
        const field_structure& f = field[i];
        print(f.x + 1, f.y, f.prompt);
        // One blank column separates prompt and text: with x = 2 and "Name", the prompt fills
        // columns 3 to 6 and the text starts at 8.
        print(f.x + prompt_length(f) + 2, f.y, f.string);
    }
}

// The field whose prompt or text a click in the form's window lands on.
std::optional<detail::form_click> field_clicked(const field_structure* field, int count, int form,
                                                const mouse_action& a) {
    const auto cell = cell_in_window(a, form);
    if (!cell) {
        return std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        const field_structure& f = field[i];
        const int text_start = f.x + prompt_length(f) + 2;
        if (cell->y == f.y && cell->x > f.x && cell->x <= text_start + capacity(f)) {
            // With the text starting at column 8, a click on 10 gives 3; one on the prompt at 4
            // gives -3, raised to 1.
            return detail::form_click{i, std::max(cell->x - text_start + 1, 1)};
        }
    }
    return std::nullopt;
}

} // namespace

void field_make(field_structure* field) {
    for (; field->prompt != nullptr; ++field) {
        const int cap = capacity(*field);
        auto* text = static_cast<char*>(pc::heap_alloc(static_cast<std::size_t>(cap) + 1));
        if (text == nullptr) {
            pc::exit_with_line("field_make: no memory for a field's text", 1);
        }
        std::size_t len = 0;
        if (field->string != nullptr) {
            len = std::min({std::strlen(field->string), static_cast<std::size_t>(cap),
                            static_cast<std::size_t>(field_initial_length)});
            std::memcpy(text, field->string, len);
        }
        // Clears the rest of the buffer, which also terminates the text.
        std::memset(text + len, 0, static_cast<std::size_t>(cap) + 1 - len);
        // The initial text was copied, so it may be a literal; from here on the pointer is a heap
        // block that field_delete must free.
        field->string = text;
    }
}

void field_delete(field_structure* field) {
    for (; field->prompt != nullptr; ++field) {
        pc::heap_free(field->string);
        field->string = nullptr;
    }
}

void field_input(field_structure* field, int xref, int yref, std::uint8_t normal,
                 std::uint8_t hilight, const char* title) {
    const int count = field_count(field);
    int width = 0;
    int height = 0;
    for (int i = 0; i < count; ++i) {
        if (field[i].string == nullptr) {
            return; // not given buffers by field_make
        }
        // The window is 2 wider than this, for the blank after the prompt and the cursor's place
        // after a full text: x = 2, "Name" and max 10 give 16, and the edit window covers columns
        // 8 to 18 of 18.
        width = std::max(width, prompt_length(field[i]) + field[i].x + capacity(field[i]));
        height = std::max<int>(height, field[i].y);
    }
    if (count == 0) {
        return;
    }
    const scoped_window info_line(
        win_make(1, scr.rows, scr.columns, 1, "", "", form_attr, form_attr));
    if (!info_line.is_open()) {
        return;
    }
    cursor(0);
    const scoped_window form(
        win_make(xref, yref, width + 2, height + 2, single_frame, title, form_attr, form_attr));
    if (!form.is_open()) {
        return;
    }
    cursor(0);
    scr.current = normal;
    alt_screen(1);
    draw_fields(field, count);

    const detail::form_in_progress clicks(
        [field, count, handle = form.handle()](const mouse_action& a) {
            return field_clicked(field, count, handle, a);
        });
    int current = 0;
    std::uint16_t key = 0;
    for (;;) {
        alt_screen(0);
        if (key == keys::shift_tab) {
            // Adding count first keeps the remainder from going negative: with 3 fields, 0 becomes
            // 2. Esc matches none of these tests, so the same field is edited again.
            current = (current + count - 1) % count;
        } else if (key == keys::tab) {
            current = (current + 1) % count;
        } else if (key == keys::enter) {
            break;
        }
        field_structure& f = field[current];
        show_info_line(info_line.handle(), f.info);
        win_pop_top(form.handle());
        const window_structure& box = w[form.handle()];
        key = win_getfield(box.left + f.x + prompt_length(f) + 1, box.top + f.y - 1, "", "",
                           unseen_frame_attr, hilight, f.string, capacity(f), &f.cursor_loc);
        // The click is taken whatever the key was, so none is left over for a later field.
        if (const auto clicked = detail::take_form_click(); clicked && key == keys::tab) {
            current = clicked->field;
            // The column may lie past the end of the text; edit_row clamps it.
            field[current].cursor_loc = static_cast<std::int16_t>(clicked->column);
            // Without this the Tab that stands for the click would step on to the following field.
            key = 0;
        }

        scr.current = normal;
        alt_screen(1);
        win_pop_top(form.handle());
        // Clearing first removes the tail that a shortened text would leave behind.
        cls();
        draw_fields(field, count);
    }
}

} // namespace b800
