/*
 * Answers INT 10h and INT 16h calls by reading and changing the machine from pc::current(), with
 * arguments and results in the caller's registers. AH picks the service. Characters are reached
 * through page_memory and cell_offset at a cursor kept per page; those cursors count from 0 while
 * cell_offset counts from 1. bios_set_mode resets cursors, active page and blinking together, and
 * stores the mode-control byte that set_blink later edits.
 */
#include "b800/pc/bios.h"

#include <algorithm>
#include <cstring>

#include "b800/pc/machine.h"
#include "b800/pc/ports.h"
#include "b800/pc/video_state_internal.h"

namespace b800 {

namespace pc {

namespace {
constexpr std::size_t bios_mode_byte = 0x449;
constexpr std::size_t bios_mode_control_byte = 0x465;

// Modes outside 0 to 6, mode 7 among them, get the same value as mode 3.
std::uint8_t mode_control_value(int mode) {
    static constexpr std::uint8_t values[] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E};
    return mode >= 0 && mode <= 6 ? values[mode] : 0x29;
}

bool is_text_mode(int mode) {
    return (mode >= 0 && mode <= 3) || mode == 7;
}

// Writes pairs of a space and attribute 07h; an odd last byte is left alone.
void fill_blanks(std::uint8_t* p, std::size_t bytes) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        p[i] = 0x20;
        p[i + 1] = 0x07;
    }
}

// Page 2 starts at 2 * 1000h = 2000h in 80 columns and at 1000h in 40.
std::size_t page_stride(int mode) {
    return columns_of_mode(mode) == 40 ? 0x800 : 0x1000;
}

// The cursor is changed through references into the machine. Bell, backspace and carriage return
// leave at once, as they can't push the row off the page; the other paths reach the scroll check
// at the end.
void teletype(machine& m, int page, std::uint8_t ch) {
    auto& col = m.cursor_col[page & 7];
    auto& row = m.cursor_row[page & 7];
    const int cols = columns_of_mode(m.mode);
    switch (ch) {
    case 0x07:
        return;
    case 0x08:
        if (col > 0) {
            --col;
        }
        return;
    case 0x0D:
        col = 0;
        return;
    case 0x0A:
        ++row;
        break;
    default: {
        std::uint8_t* cell = page_memory(m, page) + cell_offset(col + 1, row + 1, cols);
        // The attribute byte stays, so text takes the colours already on the page.
        cell[0] = ch;
        // In 80 columns a character written at column 79 moves the cursor to column 0 of the next
        // row.
        if (++col >= cols) {
            col = 0;
            ++row;
        }
        break;
    }
    }
    if (row >= page_rows) {
        std::uint8_t* mem = page_memory(m, page);
        const std::size_t row_bytes = static_cast<std::size_t>(cols) * cell_bytes;
        // Source and target overlap, hence memmove: the rows move up by one, then the last is
        // blanked and the cursor held on it.
        std::memmove(mem, mem + row_bytes, row_bytes * (page_rows - 1));
        fill_blanks(mem + row_bytes * (page_rows - 1), row_bytes);
        row = page_rows - 1;
    }
}
} // namespace

int columns_of_mode(int mode) {
    return (mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13)
               ? 40
               : page_columns;
}

// Mode 7 has a single page, so the page number is ignored there.
std::uint8_t* page_memory(machine& m, int page) {
    if (m.mode == 7) {
        return m.text_memory(mono_segment);
    }
    return m.text_memory(colour_segment) + static_cast<std::size_t>(page & 7) * page_stride(m.mode);
}

void bios_set_mode(machine& m, int mode, bool clear) {
    m.mode = mode;
    m.active_page = 0;
    m.cursor_col.fill(0);
    m.cursor_row.fill(0);
    if (mode == 7) {
        if (clear) {
            fill_blanks(m.text_memory(mono_segment), mono_memory_size);
        }
        m.cursor_start = mono_cursor_shapes[cursor_underline].start;
        m.cursor_end = mono_cursor_shapes[cursor_underline].end;
        m.memory[bios_mode_control_byte] = mode_control_value(mode);
    } else {
        std::uint8_t* colour = m.text_memory(colour_segment);
        // Text modes are cleared to blanks and graphics modes to zero bytes; without clear the
        // memory keeps its contents.
        if (clear && is_text_mode(mode)) {
            fill_blanks(colour, colour_memory_size);
        } else if (clear) {
            std::fill_n(colour, colour_memory_size, std::uint8_t{0});
        }
        m.cursor_start = colour_cursor_shapes[cursor_underline].start;
        m.cursor_end = colour_cursor_shapes[cursor_underline].end;
        m.cga_mode_control = mode_control_value(mode);
        m.memory[bios_mode_control_byte] = m.cga_mode_control;
    }
    m.memory[bios_mode_byte] = static_cast<std::uint8_t>(mode);
    m.blink_enabled = true;
}

namespace {
// AX 1003h: BL 0 gives bright backgrounds, BL 1 blink; the BIOS keeps bit 5 of its copy of
// the mode-control register in step. Other values of BL change nothing.
void set_blink(machine& m, std::uint8_t bl) {
    if (bl > 1) {
        return;
    }
    m.blink_enabled = bl == 1;
    std::uint8_t& control = m.memory[bios_mode_control_byte];
    // Other bits of the byte are kept, so blinking can change without disturbing the rest of the
    // mode.
    control = static_cast<std::uint8_t>(m.blink_enabled ? control | mode_blink_enable
                                                        : control & ~mode_blink_enable);
    if (m.config.adapter == adapter_kind::cga) {
        m.cga_mode_control = control;
    }
}
} // namespace

} // namespace pc

void int10(registers& r) {
    pc::machine& m = pc::current();
    // Masking to 0 to 7 keeps the index inside the per-page cursors.
    const int page = r.bh() & 7;
    switch (r.ah()) {
    case 0x00:
        if (m.has_mode(r.al() & 0x7F)) {
            // Bit 7 keeps the display memory on EGA-class adapters.
            const bool keep = (r.al() & 0x80) != 0 && m.config.adapter != pc::adapter_kind::mda &&
                              m.config.adapter != pc::adapter_kind::cga;
            // On EGA or VGA, AL = 83h sets mode 3 and keeps the display memory; a mode the adapter
            // lacks changes nothing.
            pc::bios_set_mode(m, r.al() & 0x7F, !keep);
        }
        break;
    case 0x01:
        m.cursor_start = r.ch();
        m.cursor_end = r.cl();
        break;
    case 0x02:
        // The cursor stays on the page, so reads and teletype at it stay inside the page.
        m.cursor_row[page] = std::min<std::uint8_t>(r.dh(), 24);
        m.cursor_col[page] = std::min<std::uint8_t>(
            r.dl(), static_cast<std::uint8_t>(pc::columns_of_mode(m.mode) - 1));
        break;
    case 0x03:
        r.set_dh(m.cursor_row[page]);
        r.set_dl(m.cursor_col[page]);
        r.set_ch(m.cursor_start);
        r.set_cl(m.cursor_end);
        break;
    case 0x05:
        // Mode 7 stays on page 0, in line with page_memory.
        if (m.mode != 7) {
            m.active_page = r.al() & 7;
        }
        break;
    case 0x08: {
        const int cols = pc::columns_of_mode(m.mode);
        const std::uint8_t* cell =
            pc::page_memory(m, page) +
            pc::cell_offset(m.cursor_col[page] + 1, m.cursor_row[page] + 1, cols);
        r.set_al(cell[0]);
        r.set_ah(cell[1]);
        break;
    }
    case 0x0E:
        pc::teletype(m, page, r.al());
        break;
    case 0x0F:
        r.set_al(static_cast<std::uint8_t>(m.mode));
        r.set_ah(static_cast<std::uint8_t>(pc::columns_of_mode(m.mode)));
        r.set_bh(static_cast<std::uint8_t>(m.active_page));
        break;
    case 0x10:
        if (r.al() == 0x03) {
            pc::set_blink(m, r.bl());
        }
        break;
    case 0x12:
        if (r.bl() == 0x10 && (m.config.adapter == pc::adapter_kind::ega ||
                               m.config.adapter == pc::adapter_kind::vga)) {
            r.set_bh(m.mode == 7 || m.mode == 0x0F ? 1 : 0); // monochrome monitor in use
            r.set_bl(3);                                     // 256 KiB of display memory
            r.set_ch(0);                                     // feature bits
            r.set_cl(9); // switch settings: enhanced colour display
        }
        break;
    case 0xFE:
        // Without a shadow buffer ES and DI stay as passed in, which lets a caller tell the two
        // cases apart.
        if (m.config.shadow_buffer) {
            r.es = pc::shadow_segment;
            r.di = 0;
        }
        break;
    default:
        break;
    }
}

void int16(registers& r) {
    pc::machine& m = pc::current();
    switch (r.ah()) {
    case 0x00:
    case 0x10:
        // The queue is tested again after each wait, because key_wait may return with no key
        // queued, and front() needs one.
        while (m.key_buffer.empty()) {
            m.key_wait("INT 16h function 00h");
        }
        r.ax = m.key_buffer.front();
        m.key_buffer.pop_front();
        break;
    case 0x01:
    case 0x11:
        // The key stays queued, so a later function 00h returns the same one.
        r.ax = m.key_buffer.empty() ? 0 : m.key_buffer.front();
        break;
    case 0x02:
    case 0x12:
        // AL alone is set; AH still holds the function number.
        r.set_al(m.shift_flags);
        break;
    default:
        break;
    }
}

} // namespace b800
