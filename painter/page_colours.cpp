/*
 * Compares the adapter's sixteen attribute colours with a wanted palette through BIOS video calls,
 * going from attribute colour to colour register to its red, green and blue, and writes back just
 * the registers that differ.
 */
#include "painter/page_colours.h"

#include <array>

#include "b800/pc/bios.h"

namespace b800 {

namespace {
registers video_call(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx = 0,
                     std::uint16_t dx = 0) {
    registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    int10(r);
    return r;
}
} // namespace

void show_page_colours(const std::optional<formats::text_palette>& palette) {
    const formats::text_palette wanted = palette.value_or(formats::vga_palette());
    for (int colour = 0; colour < 16; ++colour) {
        // The colour register the attribute colour's palette register names.
        const std::uint8_t entry = video_call(0x1007, static_cast<std::uint16_t>(colour)).bh();
        const registers now = video_call(0x1015, entry);
        const std::array<std::uint8_t, 3> shown = {now.dh(), now.ch(), now.cl()};
        const auto& rgb = wanted.colours[static_cast<std::size_t>(colour)];
        if (shown != rgb) {
            // The call takes red in DH, green in CH and blue in CL, so an rgb of {1, 2, 3} goes
            // out as CX 0x0203 and DX 0x0100.
            video_call(0x1010, entry, static_cast<std::uint16_t>(rgb[1] << 8 | rgb[2]),
                       static_cast<std::uint16_t>(rgb[0] << 8));
        }
    }
}

} // namespace b800
