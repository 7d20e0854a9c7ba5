#include "b800/pc/bios.h"

#include <algorithm>
#include <cstring>

#include "b800/pc/machine.h"
#include "b800/pc/ports.h"
#include "b800/pc/video_state_internal.h"

namespace b800 {

namespace pc {

namespace {
constexpr std::size_t bios_mode_control_byte = 0x465;

// Writes pairs of a space and attribute 07h; an odd last byte is left alone.
void fill_blanks(std::uint8_t* p, std::size_t bytes) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        p[i] = 0x20;
        p[i + 1] = 0x07;
    }
}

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
        cell[0] = ch;
        if (++col >= cols) {
            col = 0;
            ++row;
        }
        break;
    }
    }
    const int rows = m.rows;
    if (row >= rows) {
        std::uint8_t* mem = page_memory(m, page);
        const std::size_t row_bytes = static_cast<std::size_t>(cols) * cell_bytes;
        const auto kept = static_cast<std::size_t>(rows - 1);
        std::memmove(mem, mem + row_bytes, row_bytes * kept);
        fill_blanks(mem + row_bytes * kept, row_bytes);
        row = static_cast<std::uint8_t>(rows - 1);
    }
}
} // namespace

namespace {
// AX 1003h: BL 0 gives bright backgrounds, BL 1 blink; the BIOS keeps bit 5 of its copy of
// the mode-control register in step. Other values of BL change nothing.
void set_blink(machine& m, std::uint8_t bl) {
    if (bl > 1) {
        return;
    }
    m.blink_enabled = bl == 1;
    std::uint8_t& control = m.memory[bios_mode_control_byte];
    control = static_cast<std::uint8_t>(m.blink_enabled ? control | mode_blink_enable
                                                        : control & ~mode_blink_enable);
    if (m.config.adapter == adapter_kind::cga) {
        m.cga_mode_control = control;
    }
}

bool ega_class(const machine& m) {
    return m.config.adapter == adapter_kind::ega || m.config.adapter == adapter_kind::vga;
}

// AH 11h: AL 11h, 12h and 14h load the 8 × 14, 8 × 8 and 8 × 16 fonts into a BIOS text mode
// (the last on a VGA only); AL 30h tells the font's height (CX) and the last row (DL). Nothing
// else of the character generator is kept, and the other adapters have none of it.
void character_generator(machine& m, registers& r) {
    if (!ega_class(m)) {
        return;
    }
    const bool bios_text_mode = (m.mode >= 0 && m.mode <= 3) || m.mode == 7;
    switch (r.al()) {
    case 0x11:
    case 0x12:
    case 0x14:
        if (bios_text_mode && (r.al() != 0x14 || m.config.adapter == adapter_kind::vga)) {
            load_font(m, r.al() == 0x11 ? 14 : (r.al() == 0x12 ? 8 : 16));
        }
        break;
    case 0x30:
        r.cx = static_cast<std::uint16_t>(m.char_height);
        r.set_dl(static_cast<std::uint8_t>(m.rows - 1));
        break;
    default:
        break;
    }
}

// AH 12h: BL 10h tells what EGA-class adapter is there; on a VGA, BL 30h chooses the scan lines
// of the next text mode set (AL 0: 200, 1: 350, 2: 400) and answers AL 12h.
void alternate_select(machine& m, registers& r) {
    if (!ega_class(m)) {
        return;
    }
    if (r.bl() == 0x10) {
        r.set_bh(m.mode == 7 || m.mode == 0x0F ? 1 : 0); // monochrome monitor in use
        r.set_bl(3);                                     // 256 KiB of display memory
        r.set_ch(0);                                     // feature bits
        r.set_cl(9);                                     // switch settings: enhanced colour display
    } else if (r.bl() == 0x30 && m.config.adapter == adapter_kind::vga && r.al() <= 2) {
        static constexpr int scan_lines[] = {200, 350, 400};
        m.vga_scan_lines = scan_lines[r.al()];
        r.set_al(0x12);
    }
}
} // namespace

} // namespace pc

void int10(registers& r) {
    pc::machine& m = pc::current();
    const int page = r.bh() & 7;
    switch (r.ah()) {
    case 0x00:
        if (m.has_mode(r.al() & 0x7F)) {
            // Bit 7 keeps the display memory on EGA-class adapters.
            const bool keep = (r.al() & 0x80) != 0 && m.config.adapter != pc::adapter_kind::mda &&
                              m.config.adapter != pc::adapter_kind::cga;
            pc::bios_set_mode(m, r.al() & 0x7F, !keep);
        }
        break;
    case 0x01:
        m.cursor_start = r.ch();
        m.cursor_end = r.cl();
        break;
    case 0x02:
        // The cursor stays on the page, so reads and teletype at it stay inside the page.
        m.cursor_row[page] = std::min(r.dh(), static_cast<std::uint8_t>(m.rows - 1));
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
        if (m.mode != 7 && (r.al() & 7) < pc::page_count(m)) {
            m.active_page = r.al() & 7;
            pc::write_video_data(m);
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
        } else {
            pc::palette_bios(m, r);
        }
        break;
    case 0x11:
        pc::character_generator(m, r);
        break;
    case 0x12:
        pc::alternate_select(m, r);
        break;
    case 0x4F:
        pc::vesa_bios(m, r);
        break;
    case 0xFE:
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
