#pragma once
// The mouse in the toolkit: a program turns it on once with mouse_start (which resets the
// driver); from then on every dialog's wait for a key also takes the mouse, and each dialog
// turns a click, a drag or a turn of the wheel into the key a user would have pressed there.
// A program that never calls mouse_start sees no mouse event anywhere.
#include <cstdint>
#include <functional>
#include <optional>

namespace b800 {

struct mouse_action {
    enum class kind { press, release, drag, wheel };
    kind what = kind::press;
    int button = 0; // 0 left, 1 right, 2 middle (press and release)
    int col = 1;    // absolute 1-based cell of the display
    int row = 1;
    int x = 0; // virtual pixels: 8 to a cell across in 80 columns, 8 to a row
    int y = 0;
    int wheel = 0;                // one step: -1 away from the user (up), 1 towards
    std::uint8_t buttons = 0;     // held after the action: bit 0 left, 1 right, 2 middle
    std::uint8_t shift_flags = 0; // the keyboard's shift state at the action (INT 16h 02h)
};

// Resets the mouse driver and takes its events from now on; true when there is a mouse.
bool mouse_start();
// The mouse has been started on the current machine and a mouse was found.
bool mouse_running();

// What a dialog answers to a mouse action: a key code it stands for, or one of these.
namespace mouse_keys {
// Nothing to do: the wait goes on.
inline constexpr std::uint16_t none = 0xFFFF;
// The dialog changed its own state (a new highlight, a new cursor column): the wait returns
// key code 0, which no key has, so the dialog draws itself again.
inline constexpr std::uint16_t changed = 0x0000;
} // namespace mouse_keys

using mouse_to_key = std::function<std::uint16_t(const mouse_action&)>;

// Waits for a key or for a mouse action that `on_mouse` turns into a key code; returns it.
std::uint16_t read_key_or_mouse(const mouse_to_key& on_mouse);
// The same in get_key's form: an extended key (or code 0) gives *ch = 0 and *ext its scan code.
void get_key_or_mouse(char* ch, char* ext, const mouse_to_key& on_mouse);

// Waits as getch does, or for a press of a mouse button: getch's character, or -1 for a press.
int getch_or_click();

// The next mouse action already taken, without waiting.
std::optional<mouse_action> next_mouse_action();

// Where an action lies in the interior of window `handle`, relative to it (1-based); nothing
// when it lies outside.
struct window_cell {
    int x;
    int y;
};
std::optional<window_cell> cell_in_window(const mouse_action& action, int handle);
// The same for the active region (the interior of the window drawn into).
std::optional<window_cell> cell_in_active_region(const mouse_action& action);

} // namespace b800
