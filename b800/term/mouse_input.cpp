#include "b800/term/mouse_input_internal.h"

#include <cstdint>
#include <cstring>

#include "b800/pc/bios.h"
#include "b800/pc/machine.h"
#include "b800/pc/mouse.h"
#include "b800/pc/text_page.h"
#include "b800/term/key_translation_internal.h"

namespace b800::term {

namespace {
// libtermkey's button numbers: 1 left, 2 middle, 3 right, 4 and 5 the wheel up and down.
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

const char* only_the_old_mouse_key(const char* name, const char* value, void*) {
    if (value != nullptr && std::strcmp(name, "key_mouse") == 0 &&
        std::strcmp(value, "\033[M") != 0) {
        return nullptr;
    }
    return value;
}
// Columns of the display's mode: 80, or 40 in the narrow modes.
int display_columns() {
    registers r;
    r.set_ah(0x0F);
    int10(r);
    return r.ah();
}
} // namespace

TermKey* new_key_reader(int fd, int flags) {
    TermKey* keys = termkey_new(fd, flags | TERMKEY_FLAG_NOSTART);
    if (keys == nullptr) {
        return nullptr;
    }
    termkey_hook_terminfo_getstr(keys, only_the_old_mouse_key, nullptr);
    if ((flags & TERMKEY_FLAG_NOSTART) == 0 && termkey_start(keys) == 0) {
        termkey_destroy(keys);
        return nullptr;
    }
    return keys;
}

bool feed_mouse(TermKey* keys, const TermKeyKey& key) {
    pc::machine& m = pc::current();
    TermKeyMouseEvent event = TERMKEY_MOUSE_UNKNOWN;
    int button = 0;
    int line = 0;
    int col = 0;
    if (!m.mouse.installed ||
        termkey_interpret_mouse(keys, &key, &event, &button, &line, &col) != TERMKEY_RES_KEY) {
        return false;
    }
    // The page fills the terminal's top-left cells; a press or a drag beyond them (on the
    // painter's status row, say) is no event of the emulated screen. A release still is, so
    // that no button stays down.
    if ((line > pc::page_rows || col > display_columns()) && event != TERMKEY_MOUSE_RELEASE) {
        return false;
    }
    m.shift_flags =
        static_cast<std::uint8_t>((m.shift_flags & 0xF0) | shift_bits(key, function_keys::xterm));
    switch (event) {
    case TERMKEY_MOUSE_PRESS:
        if (button == 4 || button == 5) {
            pc::mouse_wheel(button == 4 ? -1 : 1, col, line);
        } else if (driver_button(button) >= 0) {
            pc::mouse_press(driver_button(button), col, line);
        } else {
            return false;
        }
        return true;
    case TERMKEY_MOUSE_DRAG:
        pc::mouse_move(col, line);
        return true;
    case TERMKEY_MOUSE_RELEASE:
        if (driver_button(button) >= 0) {
            pc::mouse_release(driver_button(button), col, line);
        } else {
            // A release that names no button: whichever were held are up now.
            for (int b = pc::mouse_left; b <= pc::mouse_middle; ++b) {
                if ((m.mouse.buttons & (1 << b)) != 0) {
                    pc::mouse_release(b, col, line);
                }
            }
        }
        return true;
    case TERMKEY_MOUSE_UNKNOWN:
        break;
    }
    return false;
}

} // namespace b800::term
