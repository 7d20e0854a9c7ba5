#include <algorithm>

#include "b800/pc/bios.h"
#include "b800/pc/far.h"
#include "b800/pc/heap.h"
#include "b800/pc/process.h"
#include "b800/pc/text_page.h"
#include "b800/screen/region_internal.h"
#include "b800/screen/reset_internal.h"
#include "b800/screen/screen.h"
#include "b800/screen/toolkit_state.h"

namespace b800 {

screen_structure scr;
window_structure w[16];
window_color color;
menu_color mn;

namespace {
// Mode to set for each mode found at start-up: the 80-column text mode of the same colour, or
// mode 0 for the graphics modes.
constexpr int startup_mode[8] = {2, 3, 2, 3, 0, 0, 0, 7};

bool monochrome_display() {
    registers r;
    r.set_ah(0x12);
    r.set_bl(0x10);
    // A preset that is neither answer, so a BIOS that leaves the registers alone does not pass for
    // monochrome.
    r.set_bh(0xFF);
    int10(r);
    return r.bh() == 1;
}

int mode_to_set(int found) {
    if (found >= 0 && found <= 7) {
        return startup_mode[found];
    }
    // Extended modes exist only on EGA-class adapters, which tell what monitor they drive.
    return monochrome_display() ? 7 : 3;
}

bool bios_text_mode(int mode) {
    return (mode >= 0 && mode <= 3) || mode == 7;
}

// What the BIOS data area says of the text page: columns at 0040:004A, and on an EGA-class
// adapter the last row at 0040:0084 and the font's height at 0040:0085; the others keep
// neither and always have 25 rows.
constexpr std::uint16_t bios_data_segment = 0x40;

int bios_word(std::uint16_t offset) {
    const far_ptr at = MK_FP(bios_data_segment, offset);
    return at[0] | (at[1] << 8);
}

int bios_columns() {
    return bios_word(0x4A);
}

int bios_rows() {
    return test_ega() == 1 ? MK_FP(bios_data_segment, 0x84)[0] + 1 : pc::page_rows;
}

// 0 where the adapter keeps no font height.
int bios_font_height() {
    return test_ega() == 1 ? bios_word(0x85) : 0;
}

// The VESA text mode in force (108h … 10Ch), or 0 in any other mode and without VESA.
int vesa_text_mode() {
    registers r;
    r.ax = 0x4F03;
    int10(r);
    return r.ax == 0x004F && r.bx >= 0x108 && r.bx <= 0x10C ? r.bx : 0;
}

void set_vesa_mode(int mode) {
    registers r;
    r.ax = 0x4F02;
    r.bx = static_cast<std::uint16_t>(mode);
    int10(r);
    scr.mode = static_cast<std::int16_t>(mode);
}

// Loads the 8 × 8, 8 × 14 or 8 × 16 font, whose height sets the rows.
void load_font(int height) {
    registers r;
    r.ax = height <= 8 ? 0x1112 : (height <= 14 ? 0x1111 : 0x1114);
    int10(r);
}

// Sets the mode the display is found in again, or the text mode the table gives for it; a
// text mode keeps the rows it had, by loading the font it had after the mode set.
void set_startup_mode() {
    if (const int vesa = vesa_text_mode(); vesa != 0) {
        set_vesa_mode(vesa);
        return;
    }
    const int height = bios_text_mode(scr.mode) ? bios_font_height() : 0;
    set_mode(mode_to_set(scr.mode));
    if (height != 0 && bios_font_height() != height) {
        load_font(height);
    }
}

} // namespace

void reset_toolkit_state() {
    for (auto& entry : w) {
        pc::heap_free(entry.buffer);
        entry = window_structure{};
    }
    detail::reset_alt_screen();
    scr = screen_structure{};
    color = window_color{};
    mn = menu_color{};
}

void require_screen() {
    if (scr.buffer == nullptr) {
        pc::exit_with_error("b800: init_qwrite must be called before the screen is used", 1);
    }
}

void init_qwrite() {
    reset_toolkit_state();
    set_screen_attr();
    test_dv();
    init_window();
    update_margins();
}

void set_screen_attr() {
    int mode = 0;
    int page = 0;
    what_mode(&mode, &page);
    scr.mode = static_cast<std::int16_t>(mode);
    scr.page = static_cast<std::int16_t>(page);
    set_startup_mode();
    if (scr.mode == 7) {
        scr.normal = 0x07;
        scr.inverse = 0x70;
    } else {
        scr.normal = 0x0F;
        scr.inverse = 0xF0;
    }
    scr.current = scr.normal;
    scr.buffer = MK_FP(scr.mode == 7 ? pc::mono_segment : pc::colour_segment, 0);
    // The page is never narrower than 80 columns: a 40-column mode is drawn as 80 columns, as
    // it always has been.
    scr.rows = static_cast<std::int16_t>(bios_rows());
    scr.columns = static_cast<std::int16_t>(std::max(bios_columns(), pc::page_columns));
    scr.update = 1;
    scr.bold_caps = 0;
    scr.ptr = 0;
    scr.active = 0;
    scr.snow = (test_ega() == 0 && scr.mode != 7) ? 1 : 0;
    scr.top = 1;
    scr.bottom = scr.rows;
    scr.left = 1;
    scr.right = scr.columns;
}

// Offers the buffer's address in ES:DI to a multitasker, which may answer with the address of a
// buffer of its own. If the registers come back unchanged, output stays in the adapter's memory.
void test_dv() {
    const std::uint16_t segment = fp_seg(scr.buffer);
    const std::uint16_t offset = fp_off(scr.buffer);
    registers r;
    r.set_ah(0xFE);
    r.set_al(0);
    r.es = segment;
    r.di = offset;
    int10(r);
    if (r.es != segment || r.di != offset) {
        scr.buffer = MK_FP(r.es, r.di);
    }
}

bool screen_size_changed() {
    return bios_rows() != scr.rows || std::max(bios_columns(), pc::page_columns) != scr.columns;
}

int test_ega() {
    registers r;
    r.set_ah(0x12);
    r.set_bl(0x10);
    // An EGA-class BIOS returns its switch settings in CX; a value still at FFFFh means nobody
    // answered.
    r.cx = 0xFFFF;
    int10(r);
    return r.cx == 0xFFFF ? 0 : 1;
}

void init_window() {
    window_structure& full = w[0];
    full.frame = 0;
    int x = 0;
    int y = 0;
    // The margins already start at 1, so the position relative to the region is the absolute one.
    wherexy(&x, &y);
    full.x = static_cast<std::int16_t>(x);
    full.y = static_cast<std::int16_t>(y);
    int start = 0;
    int end = 0;
    what_cursor(&start, &end);
    full.start = static_cast<std::int16_t>(start);
    full.end = static_cast<std::int16_t>(end);
    full.left = 1;
    full.right = scr.columns;
    full.top = 1;
    full.bottom = scr.rows;
    full.attribute = scr.normal;
    // With scr.ptr at 0, handle 0 is the whole stack and 1 to 15 are free.
    for (int i = 0; i < 16; ++i) {
        scr.list[i] = static_cast<std::int16_t>(i);
    }
}

// Drawing and scrolling take their limits from scr, not from w, so this must follow a change of
// the active window or its bounds.
void update_margins() {
    const window_structure& active = w[scr.active];
    scr.top = active.top;
    scr.bottom = active.bottom;
    scr.left = active.left;
    scr.right = active.right;
}

} // namespace b800
