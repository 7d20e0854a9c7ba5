#include "b800/pc/bios.h"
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
    set_mode(mode_to_set(mode));
    if (scr.mode == 7) {
        scr.normal = 0x07;
        scr.inverse = 0x70;
    } else {
        scr.normal = 0x0F;
        scr.inverse = 0xF0;
    }
    scr.current = scr.normal;
    scr.buffer = MK_FP(scr.mode == 7 ? pc::mono_segment : pc::colour_segment, 0);
    scr.rows = pc::page_rows;
    scr.columns = pc::page_columns;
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

int test_ega() {
    registers r;
    r.set_ah(0x12);
    r.set_bl(0x10);
    r.cx = 0xFFFF;
    int10(r);
    return r.cx == 0xFFFF ? 0 : 1;
}

void init_window() {
    window_structure& full = w[0];
    full.frame = 0;
    int x = 0;
    int y = 0;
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
    for (int i = 0; i < 16; ++i) {
        scr.list[i] = static_cast<std::int16_t>(i);
    }
}

void update_margins() {
    const window_structure& active = w[scr.active];
    scr.top = active.top;
    scr.bottom = active.bottom;
    scr.left = active.left;
    scr.right = active.right;
}

} // namespace b800
