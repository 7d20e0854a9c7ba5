/*
 * Clears, scrolls and places the cursor within the active region, in 1-based coordinates relative
 * to it; adding scr.left - 1 or scr.top - 1 makes them absolute. Scrolling moves whole rows of
 * cells with move_scr_mem, blanks the rows set free and ends in display_cursor. gotoxy and
 * set_cursor record position and shape in the active window and program the BIOS cursor only while
 * scr.update is 1, whereas the reading routines ask the BIOS and so report the hardware cursor.
 */
#include <algorithm>
#include <array>

#include "b800/pc/bios.h"
#include "b800/pc/text_page.h"
#include "b800/screen/region_internal.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"

namespace b800 {

using detail::chunk_cells;

namespace {
// Blanks a whole row of the active region in the active window's fill attribute.
void blank_row(int r) {
    std::array<std::uint8_t, chunk_cells * pc::cell_bytes> blanks;
    const pc::cell_row cells = pc::as_cells(blanks);
    std::fill(cells.begin(), cells.end(), pc::cell{0x20, w[scr.active].attribute});
    // A region 300 cells wide takes two copies, of 256 and 44 cells.
    for (int c = scr.left; c <= scr.right; c += chunk_cells) {
        const int count = std::min(chunk_cells, scr.right - c + 1);
        move_scr_mem(blanks.data(), buffer_cell(c, r), count * pc::cell_bytes);
    }
}

void copy_row(int from, int to) {
    move_scr_mem(buffer_cell(scr.left, from), buffer_cell(scr.left, to),
                 detail::region_width() * 2);
}

// A video service call about the cursor of the display page in use.
registers bios_call(std::uint8_t function) {
    registers r;
    r.set_ah(function);
    r.set_bh(static_cast<std::uint8_t>(scr.page));
    int10(r);
    return r;
}

} // namespace

void ceol(int x, int y) {
    // Positions past the region must stop here: dma_print would scroll for a row below it and move
    // a column beyond it back to the margin.
    const int width = detail::region_width();
    if (x > width || y > detail::region_height()) {
        return;
    }
    // From a column left of the region the clearing starts at its first column and stops at its
    // right margin, as it does from column 1.
    const int count = std::min(width - std::max(x, 1) + 1, chunk_cells);
    std::array<char, chunk_cells + 1> blanks;
    blanks.fill(' ');
    blanks[count] = '\0';
    // dma_print colours cells with scr.current, so the window's fill attribute has to stand there
    // during the call.
    const scoped_restore keep_current(scr.current, w[scr.active].attribute);
    // The text ends at the right margin at the latest, so nothing wraps or scrolls. dma_print
    // advances only the local x and y; the recorded cursor stays.
    dma_print(&x, &y, blanks.data());
}

void cls() {
    // One line more than the height leaves no row to copy: with 25 rows, lines is 26 and all 25
    // are blanked.
    scroll_up(detail::region_height() + 1);
    gotoxy(1, 1);
}

void gotoxy(int x, int y) {
    // Recorded as given, even outside the region; only the hardware position below is clamped.
    w[scr.active].x = static_cast<std::int16_t>(x);
    w[scr.active].y = static_cast<std::int16_t>(y);
    if (scr.update != 1) {
        return;
    }
    const int c = detail::clamp_column(x + scr.left - 1);
    const int r = detail::clamp_row(y + scr.top - 1);
    registers regs;
    regs.set_ah(0x02);
    regs.set_bh(static_cast<std::uint8_t>(scr.page));
    // The BIOS counts from 0: with scr.left 10, x = 5 is absolute column 14 and goes out as 13.
    regs.set_dh(static_cast<std::uint8_t>(r - 1));
    regs.set_dl(static_cast<std::uint8_t>(c - 1));
    int10(regs);
}

void scroll_up(int lines) {
    if (lines < 1) {
        return;
    }
    const int height = detail::region_height();
    if (lines < height) {
        for (int k = 0; k <= height - 1 - lines; ++k) {
            copy_row(scr.top + k + lines, scr.top + k);
        }
    }
    for (int k = std::max(0, height - lines); k < height; ++k) {
        blank_row(scr.top + k);
    }
    window_structure& active = w[scr.active];
    if (active.y >= lines) {
        active.y = static_cast<std::int16_t>(active.y - lines);
    } else {
        active.x = 1;
        active.y = 1;
    }
    display_cursor();
}

void scroll_down(int lines) {
    if (lines < 1) {
        return;
    }
    const int height = detail::region_height();
    if (lines < height) {
        // Bottom row first, the reverse of scroll_up: going down from the top would overwrite rows
        // still to be copied.
        for (int k = height - 1 - lines; k >= 0; --k) {
            copy_row(scr.top + k, scr.top + k + lines);
        }
    }
    for (int k = 0; k < std::min(lines, height); ++k) {
        blank_row(scr.top + k);
    }
    window_structure& active = w[scr.active];
    if (active.y >= lines) {
        active.y = static_cast<std::int16_t>(active.y + lines);
    } else {
        active.y = static_cast<std::int16_t>(height);
    }
    display_cursor();
}

void set_mode(int mode) {
    registers r;
    r.set_ah(0x00);
    r.set_al(static_cast<std::uint8_t>(mode));
    int10(r);
    // Only the mode number is updated here; scr.rows, scr.columns and scr.buffer keep their values
    // until set_screen_attr.
    scr.mode = static_cast<std::int16_t>(mode);
}

void what_mode(int* mode, int* page) {
    registers r;
    r.set_ah(0x0F);
    int10(r);
    *mode = r.al();
    *page = r.bh();
}

// Undoes gotoxy's conversion: with scr.left 10, BIOS column 13 gives 13 + 2 - 10 = 5. A hardware
// cursor outside the region gives values outside 1 to its width or height.
void wherexy(int* x, int* y) {
    const registers r = bios_call(0x03);
    *x = r.dl() + 2 - scr.left;
    *y = r.dh() + 2 - scr.top;
}

void readxy(char* ch, char* attr) {
    const registers r = bios_call(0x08);
    *ch = static_cast<char>(r.al());
    *attr = static_cast<char>(r.ah());
}

void what_cursor(int* start, int* end) {
    const registers r = bios_call(0x03);
    *start = r.ch();
    *end = r.cl();
}

void read_color(int* fore, int* back) {
    what_color(scr.current, fore, back);
}

// The background keeps bit 7, so it runs from 0 to 15: F0h gives foreground 0 and background 15.
void what_color(std::uint8_t attr, int* fore, int* back) {
    *fore = attr & 0x0F;
    *back = (attr >> 4) & 0x0F;
}

void cursor(int size) {
    if (size < 0 || size > 2) {
        return;
    }
    // The shape table follows scr.mode; in modes other than 2, 3 and 7 the call changes nothing.
    if (scr.mode == 2 || scr.mode == 3) {
        set_cursor(pc::colour_cursor_shapes[size].start, pc::colour_cursor_shapes[size].end);
    } else if (scr.mode == 7) {
        set_cursor(pc::mono_cursor_shapes[size].start, pc::mono_cursor_shapes[size].end);
    }
}

void display_cursor() {
    const window_structure& active = w[scr.active];
    gotoxy(active.x, active.y);
    set_cursor(active.start, active.end);
}

void set_cursor(int start, int end) {
    if (scr.update == 1) {
        registers r;
        r.set_ah(0x01);
        r.set_ch(static_cast<std::uint8_t>(start));
        r.set_cl(static_cast<std::uint8_t>(end));
        int10(r);
    }
    // Recorded even while scr.update is off, so that alt_screen can apply the shape when it shows
    // the page.
    w[scr.active].start = static_cast<std::int16_t>(start);
    w[scr.active].end = static_cast<std::int16_t>(end);
}

} // namespace b800
