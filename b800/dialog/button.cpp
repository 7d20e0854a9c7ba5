#include "b800/dialog/button.h"

#include <array>
#include <cstring>

#include "b800/dialog/clipped_print_internal.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "b800/screen/screen.h"

namespace b800 {

namespace {

constexpr std::uint8_t button_normal = 0x74;    // red on light grey
constexpr std::uint8_t button_highlight = 0x31; // blue on cyan

struct button_kind {
    unsigned char bit;
    const char* label;
};
// Display order, which is not bit order.
constexpr std::array<button_kind, 7> kinds{{
    {button_save, "  SAVE  "},
    {button_ok, "  OK  "},
    {button_yes, "   YES   "},
    {button_no, "   NO   "},
    {button_cancel, " CANCEL "},
    {button_retry, " RETRY "},
    {button_abort, " ABORT "},
}};

// The widest label and its terminator.
constexpr std::size_t label_size = 10;

struct button_row {
    std::array<button_structure, kinds.size()> buttons{};
    std::array<unsigned char, kinds.size()> results{};
    int count = 0;
};

button_row lay_out(int y, unsigned char type) {
    button_row row;
    int total = 0;
    for (const button_kind& kind : kinds) {
        if ((type & kind.bit) != 0) {
            row.buttons[row.count].label = kind.label;
            row.buttons[row.count].y = static_cast<std::int16_t>(y);
            row.results[row.count] = kind.bit;
            total += static_cast<int>(std::strlen(kind.label)) + 2;
            ++row.count;
        }
    }
    // Neighbouring labels stand two columns apart, the row centred on the window's middle.
    int x = detail::window_width() / 2 - total / 2 + 2;
    for (int i = 0; i < row.count; ++i) {
        row.buttons[i].x = static_cast<std::int16_t>(x);
        x += static_cast<int>(std::strlen(row.buttons[i].label)) + 2;
    }
    return row;
}

// The highlighted label shows ► and ◄ in place of its first and last character.
void draw_highlighted(const button_structure& b) {
    std::array<char, label_size> marked{};
    const std::size_t n = std::strlen(b.label);
    std::memcpy(marked.data(), b.label, n);
    marked[0] = '\x10';
    marked[n - 1] = '\x11';
    scr.current = scr.inverse;
    detail::print_clipped(b.x, b.y, marked.data());
}

void draw_row(const button_row& row, int active) {
    alt_screen(1);
    for (int i = 0; i < row.count; ++i) {
        if (i == active) {
            draw_highlighted(row.buttons[i]);
        } else {
            scr.current = scr.normal;
            detail::print_clipped(row.buttons[i].x, row.buttons[i].y, row.buttons[i].label);
        }
    }
    alt_screen(0);
}

bool confirms(char ch) {
    return ch == keys::char_of(keys::enter) || ch == 'Y' || ch == 'y' || ch == 'N' || ch == 'n';
}

// Y and N answer for the YES and NO buttons where the row has them; otherwise they confirm
// the highlighted button, as Enter does.
int index_chosen_by(char ch, const button_row& row, int active_button) {
    const unsigned char wanted = (ch == 'Y' || ch == 'y')   ? button_yes
                                 : (ch == 'N' || ch == 'n') ? button_no
                                                            : 0;
    for (int i = 0; i < row.count && wanted != 0; ++i) {
        if (row.results[i] == wanted) {
            return i;
        }
    }
    return active_button;
}

// A click on a label chooses it, as Enter on it does.
std::uint16_t click_on_button(const mouse_action& a, const button_row& row, int& active_button) {
    const auto cell = cell_in_active_region(a);
    if (a.what != mouse_action::kind::press || a.button != 0 || !cell) {
        return mouse_keys::none;
    }
    for (int i = 0; i < row.count; ++i) {
        const button_structure& b = row.buttons[i];
        if (cell->y == b.y && cell->x >= b.x &&
            cell->x < b.x + static_cast<int>(std::strlen(b.label))) {
            active_button = i;
            return keys::enter;
        }
    }
    return mouse_keys::none;
}

} // namespace

int button(int y, unsigned char type, unsigned char highlighted) {
    cursor(0);
    const button_row row = lay_out(y, type);
    scr.normal = button_normal;
    scr.inverse = button_highlight;

    int active_button = 0;
    for (int i = 0; i < row.count; ++i) {
        if (row.results[i] == highlighted) {
            active_button = i;
        }
    }
    char ch = 0; // no key read yet: neither a confirming nor a moving one
    char ext = 0;
    while (!confirms(ch)) {
        if (ch == 0 && row.count > 0) {
            if (ext == keys::scan_of(keys::right)) {
                active_button = (active_button + 1) % row.count;
            } else if (ext == keys::scan_of(keys::left)) {
                active_button = (active_button + row.count - 1) % row.count;
            }
        }
        draw_row(row, active_button);
        ext = 0;
        get_key_or_mouse(&ch, &ext, [&](const mouse_action& a) {
            return click_on_button(a, row, active_button);
        });
    }
    return row.count > 0 ? row.results[index_chosen_by(ch, row, active_button)] : 0;
}

} // namespace b800
