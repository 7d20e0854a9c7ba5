#include "b800/term/mouse_input_internal.h"

#include <cstdint>

#include "b800/pc/bios.h"
#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"
#include "b800/pc/text_page.h"
#include "b800/term/key_translation_internal.h"

namespace b800::term {

namespace {
// The report's button numbers: 1 left, 2 middle, 3 right, 4 and 5 the wheel up and down.
int driver_button(int button) {
    switch (button) {
    case 1:
        return pc::mouse_left;
    case 2:
        return pc::mouse_middle;
    case 3:
        return pc::mouse_right;
    default:
        return -1;
    }
}

// Columns of the display's mode: 80, 40 in the narrow modes, 132 in the wide ones.
int display_columns() {
    registers r;
    r.set_ah(0x0F);
    int10(r);
    return r.ah();
}
} // namespace

bool feed_mouse(const mouse_report& report, int rows_above) {
    pc::machine& m = pc::current();
    if (!m.mouse.installed) {
        return false;
    }
    const int col = report.column;
    const int line = report.row + rows_above;
    // The page fills the terminal's top-left cells (from its row `rows_above` + 1 on, in a
    // window); a press or a drag beyond them (on the painter's status row, say) is no event of
    // the emulated screen. A release still is, so that no button stays down.
    if ((line > m.rows || col > display_columns()) &&
        report.what != mouse_report::action::release) {
        return false;
    }
    m.shift_flags =
        static_cast<std::uint8_t>((m.shift_flags & 0xF0) | shift_bits(report.modifiers));
    switch (report.what) {
    case mouse_report::action::press:
        if (report.button == 4 || report.button == 5) {
            pc::mouse_wheel(report.button == 4 ? -1 : 1, col, line);
        } else if (driver_button(report.button) >= 0) {
            pc::mouse_press(driver_button(report.button), col, line);
        } else {
            return false;
        }
        return true;
    case mouse_report::action::drag:
        pc::mouse_move(col, line);
        return true;
    case mouse_report::action::release:
        if (driver_button(report.button) >= 0) {
            pc::mouse_release(driver_button(report.button), col, line);
        } else {
            // A release that names no button: whichever were held are up now.
            for (int b = pc::mouse_left; b <= pc::mouse_middle; ++b) {
                if ((m.mouse.buttons & (1 << b)) != 0) {
                    pc::mouse_release(b, col, line);
                }
            }
        }
        return true;
    }
    return false;
}

} // namespace b800::term
