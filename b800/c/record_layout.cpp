// The C records and the C++ ones are one layout: the same size and, field by field, the same
// offsets, so that a C program's scr, w, color and mn are the objects the toolkit uses; and
// the C side's limits are the C++ side's.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "b800/dialog/button.h"
#include "b800/dialog/file_picker.h"
#include "b800/dialog/help.h"
#include "b800/dialog/vmenu.h"
#include "b800/input/field.h"
#include "b800/screen/screen.h"

namespace c_side {
#include "b800/c/records.h"
} // namespace c_side

namespace {

// Equal size and alignment let arrays of the record step alike on both sides, and standard layout
// is what makes offsetof dependable. Shape alone would miss two swapped fields of equal size, such
// as x and y of a window, hence the check of each field below. Neither check compares types: an
// int16_t turned into a uint16_t passes.
template <class C, class Cpp> constexpr bool same_shape() {
    return sizeof(C) == sizeof(Cpp) && alignof(C) == alignof(Cpp) && std::is_standard_layout_v<C> &&
           std::is_standard_layout_v<Cpp>;
}

// Each field at the same offset with the same size.
#define B800_SAME_FIELD(record, field)                                                             \
    static_assert(offsetof(c_side::record, field) == offsetof(b800::record, field) &&              \
                      sizeof(c_side::record::field) == sizeof(b800::record::field),                \
                  #record "." #field " differs between C and C++")

// With 8-byte pointers the record takes 72 bytes: buffer fills 0 to 7, the nine int16_t from rows
// to snow 8 to 25, and update ends at 70, padded up to the pointer's alignment. A new field needs
// its own line here, since one that fits into padding leaves the size unchanged.
static_assert(same_shape<c_side::screen_structure, b800::screen_structure>());
B800_SAME_FIELD(screen_structure, buffer);
B800_SAME_FIELD(screen_structure, rows);
B800_SAME_FIELD(screen_structure, columns);
B800_SAME_FIELD(screen_structure, top);
B800_SAME_FIELD(screen_structure, bottom);
B800_SAME_FIELD(screen_structure, left);
B800_SAME_FIELD(screen_structure, right);
B800_SAME_FIELD(screen_structure, mode);
B800_SAME_FIELD(screen_structure, page);
B800_SAME_FIELD(screen_structure, snow);
B800_SAME_FIELD(screen_structure, current);
// The three attribute bytes lie at 26, 27 and 28, so byte 29 is padding before bold_caps at 30.
B800_SAME_FIELD(screen_structure, inverse);
B800_SAME_FIELD(screen_structure, normal);
B800_SAME_FIELD(screen_structure, bold_caps);
B800_SAME_FIELD(screen_structure, active);
B800_SAME_FIELD(screen_structure, ptr);
B800_SAME_FIELD(screen_structure, list);
B800_SAME_FIELD(screen_structure, update);

// attribute is a lone byte at 6 between int16_t fields, so start lies at 8; right ends at 20 and,
// with 8-byte pointers, buffer moves on to 24.
static_assert(same_shape<c_side::window_structure, b800::window_structure>());
B800_SAME_FIELD(window_structure, frame);
B800_SAME_FIELD(window_structure, x);
B800_SAME_FIELD(window_structure, y);
B800_SAME_FIELD(window_structure, attribute);
B800_SAME_FIELD(window_structure, start);
B800_SAME_FIELD(window_structure, end);
B800_SAME_FIELD(window_structure, top);
B800_SAME_FIELD(window_structure, bottom);
B800_SAME_FIELD(window_structure, left);
B800_SAME_FIELD(window_structure, right);
B800_SAME_FIELD(window_structure, buffer);

// Four single bytes without padding: exchanging two colours would keep the size at 4 and the
// offsets at 0 to 3, so the checks by name are what catch it.
static_assert(same_shape<c_side::window_color, b800::window_color>());
B800_SAME_FIELD(window_color, c_title);
B800_SAME_FIELD(window_color, c_border);
B800_SAME_FIELD(window_color, c_normal_text);
B800_SAME_FIELD(window_color, c_highlighted);

// c_border comes first here but second in window_color, so one record cannot stand in for the
// start of the other.
static_assert(same_shape<c_side::menu_color, b800::menu_color>());
B800_SAME_FIELD(menu_color, c_border);
B800_SAME_FIELD(menu_color, c_normal_text);
B800_SAME_FIELD(menu_color, c_first_letter);
B800_SAME_FIELD(menu_color, c_selection_bar);
B800_SAME_FIELD(menu_color, c_disabled);

static_assert(same_shape<c_side::field_structure, b800::field_structure>());
B800_SAME_FIELD(field_structure, prompt);
B800_SAME_FIELD(field_structure, string);
B800_SAME_FIELD(field_structure, info);
B800_SAME_FIELD(field_structure, cursor_loc);
B800_SAME_FIELD(field_structure, max);
B800_SAME_FIELD(field_structure, x);
B800_SAME_FIELD(field_structure, y);

// For fun, the pointer's place and size are compared, not its signature; a changed parameter list
// would pass.
static_assert(same_shape<c_side::vmenu_structure, b800::vmenu_structure>());
B800_SAME_FIELD(vmenu_structure, main);
B800_SAME_FIELD(vmenu_structure, fun);
B800_SAME_FIELD(vmenu_structure, id);
B800_SAME_FIELD(vmenu_structure, enable);
B800_SAME_FIELD(vmenu_structure, info);

static_assert(same_shape<c_side::button_structure, b800::button_structure>());
B800_SAME_FIELD(button_structure, x);
B800_SAME_FIELD(button_structure, y);
B800_SAME_FIELD(button_structure, label);

// The size comparison covers the array bounds too: with 8-byte pointers label takes 80 * 8 = 640
// bytes, so page_buffer starts at 640 and stack at 1280.
static_assert(same_shape<c_side::helppage, b800::helppage>());
B800_SAME_FIELD(helppage, label);
B800_SAME_FIELD(helppage, page_buffer);
B800_SAME_FIELD(helppage, stack);
B800_SAME_FIELD(helppage, nstack);
B800_SAME_FIELD(helppage, nline);
B800_SAME_FIELD(helppage, nlabel);

#undef B800_SAME_FIELD

// The path, listing entry and field length limits size no array in the records, so these lines
// alone would notice a difference that leaves a C program's buffer too short.
static_assert(c_side::xdir_path_size == b800::xdir_path_size);
static_assert(c_side::dir_entry_size == b800::dir_entry_size);
static_assert(c_side::field_max_length == b800::field_max_length);
static_assert(c_side::help_max_links == b800::help_max_links);
static_assert(c_side::help_max_lines == b800::help_max_lines);
static_assert(c_side::help_max_history == b800::help_max_history);

} // namespace
