#pragma once
// Forms: a framed window of labelled one-line fields with an info line at the bottom of the
// screen, and the field editor that runs one field and ends on Tab, Shift-Tab, Enter or Esc.
#include <cstdint>

namespace b800 {

// One field of a form. A form is an array of these ended by a record whose `prompt` is null.
struct field_structure {
    const char* prompt;      // label printed before the field; null ends the form
    char* string;            // initial text or null; after field_make, a buffer of max + 1 bytes
    const char* info;        // shown centred on the info line while the field is edited; or null
    std::int16_t cursor_loc; // 1-based cursor column in the text, kept between visits
    std::int16_t max;        // maximum text length, at most field_max_length
    std::int16_t x;          // the prompt starts at interior column x + 1
    std::int16_t y;          // interior row, from 1
};

// The cursor column (up to max + 1) is held in a signed byte.
inline constexpr int field_max_length = 126;
// Longest initial text field_make copies.
inline constexpr int field_initial_length = 79;

// Gives every field a text buffer of its own holding its initial text (none: empty). Ends the
// program with exit status 1 when a buffer cannot be obtained.
void field_make(field_structure* field);
// Frees the text buffers; each `string` becomes null.
void field_delete(field_structure* field);
// Runs the form until Enter. xref, yref: screen column and row of the form's interior corner.
void field_input(field_structure* field, int xref, int yref, std::uint8_t normal,
                 std::uint8_t hilight, const char* title);

// Edits `str` in a one-row window of its own whose interior starts at screen column x, row y.
// Returns the key that ended the edit: Enter, Tab, Shift-Tab or Esc.
std::uint16_t win_getfield(int x, int y, const char* frame_attr, const char* title,
                           std::uint8_t frame_color, std::uint8_t win_color, char* str, int maxchar,
                           std::int16_t* cur_pos);
// Edits `str` in row 1 of the active window, starting at the cursor column *cur_pos and
// storing the final column there. Tab, Shift-Tab and Enter accept the text; Esc discards it.
std::uint16_t getfield(char* str, int maxchar, std::int16_t* cur_pos);

} // namespace b800
