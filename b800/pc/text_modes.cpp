/*
 * Lists the text sizes an adapter can show and drives INT 10h to reach one of them. Each list
 * entry carries its whole recipe (mode number, scan lines and font), and a 0 for lines or font
 * skips that step. The lookup by size and the search for the largest fit both hand back such an
 * entry, which set_text_mode then plays through in a fixed order.
 */
#include "b800/pc/text_modes.h"

#include <algorithm>

#include "b800/pc/bios.h"
#include "b800/pc/video_state_internal.h"

namespace b800::pc {

namespace {
constexpr int font_8x8 = 8;
constexpr int font_8x14 = 14;

// The BIOS text modes of one colour, by the rows their fonts give: on a VGA 25 (8 × 16),
// 28 (8 × 14 on 400 lines), 43 (8 × 8 on 350 lines) and 50 (8 × 8 on 400 lines); on an EGA
// 25 and 43 (8 × 8 on its 350 lines).
void add_bios_sizes(std::vector<text_mode>& modes, adapter_kind kind, int mode, int columns) {
    if (kind == adapter_kind::vga) {
        // 400 is named even where the mode's own font is kept, so that 350 lines chosen for an
        // earlier 43-row size do not carry over.
        modes.push_back({{columns, 25}, mode, 400, 0});
        modes.push_back({{columns, 28}, mode, 400, font_8x14});
        modes.push_back({{columns, 43}, mode, 350, font_8x8});
        modes.push_back({{columns, 50}, mode, 400, font_8x8});
    } else if (kind == adapter_kind::ega) {
        modes.push_back({{columns, 25}, mode, 0, 0});
        modes.push_back({{columns, 43}, mode, 0, font_8x8});
    } else {
        modes.push_back({{columns, 25}, mode, 0, 0});
    }
}

int cells(text_size size) {
    return size.columns * size.rows;
}

bool smaller(const text_mode& a, const text_mode& b) {
    // Width breaks a tie: 40 × 50 and 80 × 25 both have 2000 cells, and 40 × 50 counts as the
    // smaller.
    return cells(a.size) != cells(b.size) ? cells(a.size) < cells(b.size)
                                          : a.size.columns < b.size.columns;
}

void call(std::uint16_t ax, std::uint16_t bx = 0) {
    registers r;
    r.ax = ax;
    r.bx = bx;
    int10(r);
}
} // namespace

std::vector<text_mode> text_modes(adapter_kind kind, bool mono) {
    std::vector<text_mode> modes;
    const bool has_mono = kind != adapter_kind::cga;
    const bool has_colour = kind != adapter_kind::mda;
    if (mono && has_mono) {
        add_bios_sizes(modes, kind, 7, page_columns);
    } else if (!mono && has_colour) {
        add_bios_sizes(modes, kind, 1, 40);
        add_bios_sizes(modes, kind, 3, page_columns);
        if (kind == adapter_kind::vga) {
            for (int mode = 0x108; mode <= 0x10C; ++mode) {
                // Relies on the VESA table having an entry for each number from 108h to 10Ch; the
                // rows and font height of these modes come from there too.
                modes.push_back({vesa_text_mode_of(mode)->size, mode, 0, 0});
            }
        }
    }
    std::sort(modes.begin(), modes.end(), smaller);
    return modes;
}

std::optional<text_mode> text_mode_for(adapter_kind kind, bool mono, text_size size) {
    for (const text_mode& mode : text_modes(kind, mono)) {
        if (mode.size == size) {
            return mode;
        }
    }
    return std::nullopt;
}

// The list may be in any order, and no value means nothing fits. In a room of 100 × 50, 80 × 50
// wins because 132 × 25 is too wide.
std::optional<text_mode> largest_fitting(const std::vector<text_mode>& modes, text_size room) {
    std::optional<text_mode> best;
    for (const text_mode& mode : modes) {
        if (mode.size.columns <= room.columns && mode.size.rows <= room.rows &&
            (!best || smaller(*best, mode))) {
            best = mode;
        }
    }
    return best;
}

void set_text_mode(const text_mode& mode) {
    if (mode.scan_lines != 0) {
        // AL 0, 1, 2: 200, 350, 400 lines.
        const int code = mode.scan_lines == 200 ? 0 : (mode.scan_lines == 350 ? 1 : 2);
        call(static_cast<std::uint16_t>(0x1200 | code), 0x30);
    }
    if (mode.mode >= 0x100) {
        call(0x4F02, static_cast<std::uint16_t>(mode.mode));
    } else {
        call(static_cast<std::uint16_t>(mode.mode));
    }
    // Comes last because a mode set puts the rows and font height back: mode 3 starts with 25
    // rows, and the 8 × 8 font then makes 50 of its 400 lines.
    if (mode.font_height != 0) {
        const std::uint16_t load = mode.font_height == font_8x8    ? 0x1112
                                   : mode.font_height == font_8x14 ? 0x1111
                                                                   : 0x1114;
        call(load);
    }
}

text_size current_text_size() {
    const machine& m = current();
    return {columns_of_mode(m.mode), m.rows};
}

std::string to_string(text_size size) {
    return std::to_string(size.columns) + " \u00D7 " + std::to_string(size.rows);
}

} // namespace b800::pc
