#pragma once
// I/O ports of the colour graphics adapter: 3D8h mode control, 3DAh status.
#include <cstdint>

namespace b800 {

std::uint8_t inp(std::uint16_t port);
void outp(std::uint16_t port, std::uint8_t value);

// Copies bytes between any two far pointers the way the CPU would: a copy into colour text
// memory on a colour graphics adapter counts as snow while the display is enabled outside
// vertical retrace.
void far_copy(std::uint8_t* to, const std::uint8_t* from, std::size_t count);

} // namespace b800

namespace b800::pc {
inline constexpr std::uint16_t cga_mode_port = 0x3D8;
inline constexpr std::uint16_t cga_status_port = 0x3DA;
inline constexpr std::uint8_t status_retrace = 0x08;
inline constexpr std::uint8_t mode_video_enable = 0x08;
inline constexpr std::uint8_t mode_blink_enable = 0x20;
} // namespace b800::pc
