#pragma once
// The mouse driver of the emulated PC, read through INT 33h in text-mode coordinates: each
// cell is 8 × 8 virtual pixels in the 80-column modes (16 × 8 in the 40-column ones), so
// column c, row r (1-based) is x = (c − 1) × 8, y = (r − 1) × 8 on a 640 × 200 virtual screen
// (at 132 × 50, 1056 × 400).
//
// The pointer is the terminal's own: showing and hiding it only count, and nothing is ever
// written into text memory, so a saved screen never holds a pointer.
//
// The wheel is reported as the later drivers do: function 03h returns in BH the signed number
// of wheel steps since its last call (negative: turned away from the user), and the event
// handler gets condition bit 80h with the steps.
//
// The host (a terminal backend, or the headless machine in tests) feeds the events; they are
// taken only after a program has reset the driver and a mouse was found.
#include <cstdint>
#include <functional>

#include "b800/pc/bios.h"
#include "b800/pc/mouse_state.h"

namespace b800 {

// 00h reset: AX = FFFFh and BX = buttons when a mouse is there, AX = 0 otherwise; the pointer
//     goes to the middle of the screen, hidden, with the full screen as its limits.
// 01h show, 02h hide the pointer: one counter, shown while it is 0; 01h never takes it above 0.
// 03h BX = buttons (bit 0 left, 1 right, 2 middle), BH = wheel steps since the last call (signed),
//     CX = x, DX = y.
// 04h set the position to CX, DX (kept within the limits).
// 05h, 06h press and release information for button BX: AX = buttons now, BX = count since the
//     last call for that button, CX, DX = where it last happened.
// 07h, 08h horizontal and vertical limits CX … DX (either order).
// 0Bh CX, DX = motion in mickeys since the last call (8 to 8 pixels across, 16 to 8 down).
// 0Ch needs a code address, which host code has not: use set_mouse_event_handler.
// Other functions leave the registers as they were.
void int33(registers& r);

namespace pc {

// The host side of function 0Ch: `handler` is called on each event whose condition has a bit
// of `mask`. A reset removes it.
void set_mouse_event_handler(std::uint16_t mask, mouse_event_handler handler);

// Who answers a reset: returns the number of buttons of the mouse it reports (0: none) and
// turns the reporting on. Without one, the machine's configured mouse answers.
void set_mouse_host(std::function<int()> on_reset);

// Events from the host, at a 1-based cell of the display or at a virtual pixel. Buttons are
// mouse_left, mouse_right or mouse_middle; wheel steps are negative away from the user.
void mouse_press(int button, int col, int row);
void mouse_release(int button, int col, int row);
void mouse_move(int col, int row);
void mouse_wheel(int steps, int col, int row);
enum class mouse_action { press, release, move, wheel };
void mouse_at_pixel(mouse_action what, int button, int x, int y, int wheel_steps = 0);

// Gives the host one chance to deliver keys or mouse events: the machine's key wait, once.
void wait_for_input(const char* wait);

} // namespace pc
} // namespace b800
