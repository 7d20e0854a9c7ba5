// The palette of the emulated EGA and VGA: the attribute controller's 16 palette registers and
// the VGA's 256 colour registers, as the BIOS sets and reads them.
#include <cstddef>

#include "b800/pc/video_state_internal.h"

namespace b800::pc {

namespace {
constexpr std::array<std::uint8_t, 16> default_palette_registers = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
};
constexpr std::size_t palette_bytes = 17; // the 16 registers and the border

bool ega_class(const machine& m) {
    return m.config.adapter == adapter_kind::ega || m.config.adapter == adapter_kind::vga;
}

// A part (red, green or blue) of EGA colour `number`, 0 … 63: its two-thirds bit and its
// one-third bit.
std::uint8_t ega_part(int number, int part) {
    const int shift = 2 - part; // red bit 2, green 1, blue 0
    return static_cast<std::uint8_t>(((number >> shift) & 1) * 42 +
                                     ((number >> (shift + 3)) & 1) * 21);
}

std::uint8_t widened(std::uint8_t six_bits) {
    return static_cast<std::uint8_t>(((six_bits & 0x3F) * 255 + 31) / 63);
}

std::uint32_t ega_rgb(int number) {
    std::uint32_t rgb = 0;
    for (int part = 0; part < 3; ++part) {
        rgb = rgb << 8 | widened(ega_part(number, part));
    }
    return rgb;
}

// The byte at ES:DX + `i`, the address wrapping at the end of the first megabyte.
std::uint8_t& table_byte(machine& m, const registers& r, std::size_t i) {
    const std::size_t linear = (static_cast<std::size_t>(r.es) << 4) + r.dx + i;
    return m.memory[linear % m.memory.size()];
}

// AL 00h/02h set one palette register or all with the border; 07h/09h read them.
void palette_register_call(machine& m, registers& r) {
    switch (r.al()) {
    case 0x00:
        if (r.bl() < m.palette_registers.size()) {
            m.palette_registers[r.bl()] = r.bh() & 0x3F;
        }
        break;
    case 0x02:
        for (std::size_t i = 0; i < m.palette_registers.size(); ++i) {
            m.palette_registers[i] = table_byte(m, r, i) & 0x3F;
        }
        m.border_register = table_byte(m, r, palette_bytes - 1);
        break;
    case 0x07:
        if (r.bl() < m.palette_registers.size()) {
            r.set_bh(m.palette_registers[r.bl()]);
        }
        break;
    case 0x09:
        for (std::size_t i = 0; i < m.palette_registers.size(); ++i) {
            table_byte(m, r, i) = m.palette_registers[i];
        }
        table_byte(m, r, palette_bytes - 1) = m.border_register;
        break;
    default:
        break;
    }
}

// Colour registers BX … BX + CX − 1 from or to the table at ES:DX; the numbers wrap at 256.
void colour_register_block(machine& m, registers& r, bool set) {
    for (std::size_t n = 0; n < r.cx; ++n) {
        auto& entry = m.colour_registers[(r.bx + n) & 0xFF];
        for (std::size_t part = 0; part < 3; ++part) {
            std::uint8_t& byte = table_byte(m, r, n * 3 + part);
            if (set) {
                entry[part] = byte & 0x3F;
            } else {
                byte = entry[part];
            }
        }
    }
}

void colour_registers(machine& m, registers& r) {
    auto& one = m.colour_registers[r.bl()];
    switch (r.al()) {
    case 0x10:
        if (r.bh() == 0) {
            one = {static_cast<std::uint8_t>(r.dh() & 0x3F),
                   static_cast<std::uint8_t>(r.ch() & 0x3F),
                   static_cast<std::uint8_t>(r.cl() & 0x3F)};
        }
        break;
    case 0x12:
        colour_register_block(m, r, true);
        break;
    case 0x15:
        if (r.bh() == 0) {
            r.set_dh(one[0]);
            r.set_ch(one[1]);
            r.set_cl(one[2]);
        }
        break;
    case 0x17:
        colour_register_block(m, r, false);
        break;
    default:
        break;
    }
}
} // namespace

void reset_palette(machine& m) {
    if (!ega_class(m)) {
        return;
    }
    m.palette_registers = default_palette_registers;
    m.border_register = 0;
    for (std::size_t n = 0; n < m.colour_registers.size(); ++n) {
        for (std::size_t part = 0; part < 3; ++part) {
            m.colour_registers[n][part] =
                n < 64 ? ega_part(static_cast<int>(n), static_cast<int>(part)) : 0;
        }
    }
}

void palette_bios(machine& m, registers& r) {
    const bool vga = m.config.adapter == adapter_kind::vga;
    const int function = r.al();
    // An EGA's palette registers can be written, not read; the colour registers are a VGA's.
    const bool writes = function == 0x00 || function == 0x02;
    const bool reads = function == 0x07 || function == 0x09;
    if ((writes && ega_class(m)) || (reads && vga)) {
        palette_register_call(m, r);
    } else if (function >= 0x10 && vga) {
        colour_registers(m, r);
    }
}

colour_table attribute_colours(const machine& m) {
    colour_table colours = vga_colour_table;
    if (!ega_class(m)) {
        return colours;
    }
    for (std::size_t c = 0; c < colours.size(); ++c) {
        const int number = m.palette_registers[c] & 0x3F;
        if (m.config.adapter == adapter_kind::ega) {
            colours[c] = ega_rgb(number);
            continue;
        }
        const auto& entry = m.colour_registers[static_cast<std::size_t>(number)];
        colours[c] = static_cast<std::uint32_t>(widened(entry[0])) << 16 |
                     static_cast<std::uint32_t>(widened(entry[1])) << 8 | widened(entry[2]);
    }
    return colours;
}

} // namespace b800::pc
