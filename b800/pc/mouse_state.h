#pragma once
// What the mouse driver of the emulated PC keeps: the pointer in virtual pixels (8 × 8 to a
// cell in 80-column text modes), the buttons, the counters read by INT 33h and the event
// handler a program installed.
#include <array>
#include <cstdint>
#include <functional>

namespace b800::pc {

inline constexpr int mouse_left = 0;
inline constexpr int mouse_right = 1;
inline constexpr int mouse_middle = 2;

// Virtual screen of the 80 × 25 text modes: 640 × 200 pixels, 25 rows of 8; the larger modes
// have 8 × 8 pixels to each of their cells.
inline constexpr int mouse_virtual_width = 640;
inline constexpr int mouse_virtual_height = 200;
inline constexpr int mouse_row_pixels = 8;

// Condition bits of an event, as the handler receives them.
inline constexpr std::uint16_t mouse_moved = 0x01;
inline constexpr std::uint16_t mouse_left_pressed = 0x02;
inline constexpr std::uint16_t mouse_left_released = 0x04;
inline constexpr std::uint16_t mouse_right_pressed = 0x08;
inline constexpr std::uint16_t mouse_right_released = 0x10;
inline constexpr std::uint16_t mouse_middle_pressed = 0x20;
inline constexpr std::uint16_t mouse_middle_released = 0x40;
inline constexpr std::uint16_t mouse_wheel_turned = 0x80;

struct mouse_event {
    std::uint16_t condition = 0; // the bits above
    std::uint8_t buttons = 0;    // bit 0 left, bit 1 right, bit 2 middle, after the event
    int x = 0;                   // virtual pixels
    int y = 0;
    int wheel = 0; // steps, negative away from the user (up)
};

using mouse_event_handler = std::function<void(const mouse_event&)>;

struct mouse_button_counts {
    std::uint16_t presses = 0;
    std::uint16_t releases = 0;
    std::uint16_t press_x = 0, press_y = 0;
    std::uint16_t release_x = 0, release_y = 0;
};

struct mouse_state {
    bool installed = false; // a reset found a mouse; until then events are not taken
    int buttons_fitted = 0;
    int x = 0;
    int y = 0;
    std::uint8_t buttons = 0;
    int pointer_counter = -1; // shown while 0; hidden below
    int min_x = 0, max_x = mouse_virtual_width - 1;
    int min_y = 0, max_y = mouse_virtual_height - 1;
    std::array<mouse_button_counts, 3> counts{};
    int wheel = 0; // steps since function 03h last read them
    int mickeys_x = 0, mickeys_y = 0;
    std::uint16_t handler_mask = 0;
    mouse_event_handler handler;
};

} // namespace b800::pc
