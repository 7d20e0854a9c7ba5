/*
 * Browses help pages in a loop that loads the page named by the current label, shows it, copies
 * the label picked there and releases the page. The history of labels lasts across pages and is
 * freed when the browse ends.
 */
#include <array>
#include <cstring>

#include "b800/dialog/help.h"
#include "b800/dialog/help_copy_internal.h"
#include "b800/window/scoped_window.h"

namespace b800 {

namespace {

constexpr int window_width = 60;
constexpr int window_height = 15;
constexpr std::uint8_t frame_attr = 0x74;
constexpr std::uint8_t interior_attr = 0x70;

using label_buffer = std::array<char, help_label_chars + 1>;

void set_label(label_buffer& buffer, const char* label) {
    // strncpy adds no terminator to a label of 79 characters or more, so the zero fill supplies
    // it. A null label becomes the empty string, which ends the browse.
    buffer.fill('\0');
    if (label != nullptr) {
        std::strncpy(buffer.data(), label, help_label_chars);
    }
}

// The browser's page and history, released however the browse ends (a key wait may throw).
class browser_state {
  public:
    browser_state() = default;
    ~browser_state() {
        hptf_close(&ht_);
        for (int i = 0; i < ht_.nstack; ++i) {
            detail::help_release(ht_.stack[i]);
        }
    }
    browser_state(const browser_state&) = delete;
    browser_state& operator=(const browser_state&) = delete;

    helppage* get() { return &ht_; }

  private:
    helppage ht_{};
};

} // namespace

int helpbrowser(const char* first_label, const char* file) {
    browser_state state;
    helppage* ht = state.get();
    label_buffer current;
    set_label(current, first_label);
    if (char* first = detail::help_copy(current.data(), help_label_chars); first != nullptr) {
        ht->stack[ht->nstack++] = first;
    }
    const scoped_window help(
        win_center(window_width, window_height, single_frame, "Help", frame_attr, interior_attr));
    // Without a window of its own the browser would draw over the caller's window for good.
    if (!help.is_open()) {
        return 0;
    }
    bool found = false;
    do {
        found = hptf_open(file, current.data(), ht) == 1;
        if (found) {
            // The returned text lives in ht, so it must be copied before hptf_close releases the
            // page's links.
            set_label(current, hptf_show(ht));
        }
        hptf_close(ht);
    } while (found && current[0] != '\0');
    return 0;
}

} // namespace b800
