// The VESA BIOS functions of the emulated VGA: it lists its text modes 108h … 10Ch (80 × 60 and
// 132 columns by 25, 43, 50 and 60 rows), describes each, and sets them. A function answers
// AX 004Fh when it did its work and 014Fh when it could not; an adapter without them leaves
// AX as it was (4Fxxh), which is how a program learns there are none.
#include <algorithm>
#include <cstring>

#include "b800/pc/video_state_internal.h"

namespace b800::pc {

namespace {
constexpr std::uint16_t done = 0x004F;
constexpr std::uint16_t failed = 0x014F;
// Where the controller information's strings and mode list live: the video BIOS's ROM.
constexpr std::uint16_t rom_segment = 0xC000;
constexpr std::uint16_t oem_name_offset = 0x0100;
constexpr std::uint16_t mode_list_offset = 0x0120;
constexpr char oem_name[] = "b800 emulated VGA";
constexpr std::uint16_t listed_modes[] = {0x108, 0x109, 0x10A, 0x10B, 0x10C, 0xFFFF};
constexpr std::size_t controller_block_size = 256;
constexpr std::size_t mode_block_size = 256;
// 256 KiB of display memory, in 64 KiB blocks.
constexpr std::uint16_t memory_blocks = 4;

void put_word(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put_far(std::uint8_t* at, std::uint16_t segment, std::uint16_t offset) {
    put_word(at, offset);
    put_word(at + 2, segment);
}

std::uint8_t* address(machine& m, std::uint16_t segment, std::uint16_t offset) {
    return m.text_memory(segment) + offset;
}

// 00h: the block at ES:DI gets the signature, version 1.2, the OEM name, the mode list and the
// memory size.
void controller_information(machine& m, registers& r) {
    std::uint8_t* rom = address(m, rom_segment, 0);
    std::memcpy(rom + oem_name_offset, oem_name, sizeof oem_name);
    for (std::size_t i = 0; i < std::size(listed_modes); ++i) {
        put_word(rom + mode_list_offset + i * 2, listed_modes[i]);
    }
    std::uint8_t* block = address(m, r.es, r.di);
    std::fill_n(block, controller_block_size, std::uint8_t{0});
    constexpr char signature[] = {'V', 'E', 'S', 'A'};
    std::copy(std::begin(signature), std::end(signature), block);
    put_word(block + 0x04, 0x0102);
    put_far(block + 0x06, rom_segment, oem_name_offset);
    put_far(block + 0x0E, rom_segment, mode_list_offset);
    put_word(block + 0x12, memory_blocks);
    r.ax = done;
}

// 01h: the block at ES:DI describes text mode CX: supported, colour, text, BIOS output, one
// 32 KiB window at B800h, and its size in characters and font cells.
void mode_information(machine& m, registers& r) {
    const auto mode = vesa_text_mode_of(r.cx & 0x1FF);
    if (!mode) {
        r.ax = failed;
        return;
    }
    std::uint8_t* block = address(m, r.es, r.di);
    std::fill_n(block, mode_block_size, std::uint8_t{0});
    put_word(block + 0x00, 0x000F); // supported, extended information, BIOS output, colour
    block[0x02] = 0x07;             // window A: exists, readable, writable
    put_word(block + 0x04, 32);     // window granularity and size in KiB
    put_word(block + 0x06, 32);
    put_word(block + 0x08, colour_segment);
    put_word(block + 0x10, static_cast<std::uint16_t>(mode->size.columns * cell_bytes));
    put_word(block + 0x12, static_cast<std::uint16_t>(mode->size.columns));
    put_word(block + 0x14, static_cast<std::uint16_t>(mode->size.rows));
    block[0x16] = 8;
    block[0x17] = static_cast<std::uint8_t>(mode->char_height);
    block[0x18] = 4; // planes
    block[0x19] = 4; // bits per pixel
    block[0x1A] = 1; // banks
    block[0x1B] = 0; // memory model: text
    block[0x1D] = static_cast<std::uint8_t>(text_region_size / page_size_of(mode->size) -
                                            1); // image pages beyond the first
    r.ax = done;
}

// 02h: BX bits 0-8 the mode, a VESA text mode or a standard one; bit 15 keeps text memory.
void set_mode(machine& m, registers& r) {
    const int mode = r.bx & 0x1FF;
    if (!vesa_text_mode_of(mode) && !(mode < 0x100 && m.has_mode(mode))) {
        r.ax = failed;
        return;
    }
    bios_set_mode(m, mode, (r.bx & 0x8000) == 0);
    r.ax = done;
}
} // namespace

void vesa_bios(machine& m, registers& r) {
    if (m.config.adapter != adapter_kind::vga) {
        return;
    }
    switch (r.al()) {
    case 0x00:
        controller_information(m, r);
        break;
    case 0x01:
        mode_information(m, r);
        break;
    case 0x02:
        set_mode(m, r);
        break;
    case 0x03:
        r.bx = static_cast<std::uint16_t>(m.mode);
        r.ax = done;
        break;
    default:
        r.ax = failed;
        break;
    }
}

} // namespace b800::pc
