#pragma once
// The window manager: up to 15 framed or unframed windows over the full screen (handle 0).
//
// The active window is the top of the stack in scr.list[0 … scr.ptr] and lives on the screen
// only; every window below it keeps its own cells (frame included) in its save buffer. Closing,
// moving and restacking repaint all windows from their save buffers, bottom first, composed in
// one off-screen copy and shown with one block copy.
#include <cstdint>

#include "b800/screen/screen.h"

namespace b800 {

// Frames. A frame string holds six characters: top-left, top-right, bottom-left, bottom-right,
// horizontal, vertical; an empty string means no frame.
inline constexpr const char* single_frame = "\xDA\xBF\xC0\xD9\xC4\xB3"; // ┌ ┐ └ ┘ ─ │
inline constexpr const char* double_frame = "\xC9\xBB\xC8\xBC\xCD\xBA"; // ╔ ╗ ╚ ╝ ═ ║

// The frame's top-left corner is at relative (x, y) around an interior of width × height cells;
// the title, when it fits, is centred in the top line.
void draw_frame(int x, int y, int width, int height, const char* array, const char* title,
                std::uint8_t attribute);
// draw_frame, then a shadow one cell wide below and to the right that blackens the background
// of the cells under it.
void draw_frameshdw(int x, int y, int width, int height, const char* array, const char* title,
                    std::uint8_t attribute);

// Opening, closing and repainting. win_make takes absolute 1-based screen positions of the
// interior's top-left cell and returns the new handle 1 … 15, or -1 when nothing was opened.
int win_make(int x, int y, int width, int height, const char* array, const char* title,
             std::uint8_t frame_attr, std::uint8_t win_attr);
int win_center(int width, int height, const char* array, const char* title, std::uint8_t frame_attr,
               std::uint8_t win_attr);
void win_delete(int handle);
void win_delete_top();
void win_redraw_all();
// Position of `handle` in the stack (0 = the full screen), or -1 when it is not open.
int win_validate(int handle);
// Copies the active window's outer rectangle into its save buffer, obtaining it when needed.
void win_save();

// Raising and reordering
void win_pop_top(int handle);
void win_insert(int handle, int position);

// Output into any open window, covered or not, relative to its interior.
void win_print(int handle, int x, int y, const char* string);
void win_cls(int handle);
void win_ceol(int handle, int x, int y);
void win_scroll_up(int handle, int lines);
void win_scroll_down(int handle, int lines);
void win_gotoxy(int handle, int x, int y);
std::uint8_t win_what_attt(int handle);
void win_set_attr(int handle, std::uint8_t attribute);

// Movement by `amount` cells, stopping where the outer edge meets the screen's edge.
void win_up(int handle, int amount);
void win_down(int handle, int amount);
void win_left(int handle, int amount);
void win_right(int handle, int amount);

} // namespace b800
