#include <array>
#include <cstring>

#include "b800/dialog/help.h"
#include "b800/dialog/help_copy_internal.h"
#include "b800/window/window.h"

namespace b800 {

namespace {

constexpr int window_width = 60;
constexpr int window_height = 15;
constexpr std::uint8_t frame_attr = 0x74;
constexpr std::uint8_t interior_attr = 0x70;

using label_buffer = std::array<char, help_label_chars + 1>;

void set_label(label_buffer& buffer, const char* label) {
    buffer.fill('\0');
    if (label != nullptr) {
        std::strncpy(buffer.data(), label, help_label_chars);
    }
}

void release_history(helppage& ht) {
    for (int i = 0; i < ht.nstack; ++i) {
        detail::help_release(ht.stack[i]);
    }
    ht.nstack = 0;
}

} // namespace

int helpbrowser(const char* first_label, const char* file) {
    helppage ht{};
    label_buffer current;
    set_label(current, first_label);
    if (char* first = detail::help_copy(current.data(), help_label_chars); first != nullptr) {
        ht.stack[ht.nstack++] = first;
    }
    const int handle =
        win_center(window_width, window_height, single_frame, "Help", frame_attr, interior_attr);
    // Without a window of its own the browser would draw over the caller's window for good.
    if (handle < 0) {
        release_history(ht);
        return 0;
    }
    bool found = false;
    do {
        found = hptf_open(file, current.data(), &ht) == 1;
        if (found) {
            set_label(current, hptf_show(&ht));
        }
        hptf_close(&ht);
    } while (found && current[0] != '\0');
    release_history(ht);
    win_delete(handle);
    return 0;
}

} // namespace b800
