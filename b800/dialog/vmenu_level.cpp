#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "b800/dialog/vmenu.h"
#include "b800/dialog/vmenu_entry_internal.h"
#include "b800/input/info_line.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "b800/pc/heap.h"
#include "b800/screen/screen.h"
#include "b800/window/scoped_window.h"
#include "b800/window/window.h"

namespace b800 {

namespace {

using detail::hot_key;
using detail::in_level_run;
using detail::is_level_item;
using detail::is_separator;
using detail::item_text;

// A level's framed window must fit the screen.
int max_items() {
    return scr.rows - 2;
}
int max_width() {
    return scr.columns - 2;
}

// Ends the list of sub-items handed to a sub-menu: it does not begin with '-'.
vmenu_structure end_mark{""};

// Sub-items read as depth 1 inside their sub-menu: their `main` is advanced by one character
// while it is open, and moved back however it closes.
class shifted_entries {
  public:
    shifted_entries(vmenu_structure** list, int count) : list_(list), count_(count) {
        for (int i = 0; i < count_; ++i) {
            ++list_[i]->main;
        }
    }
    ~shifted_entries() {
        for (int i = 0; i < count_; ++i) {
            --list_[i]->main;
        }
    }
    shifted_entries(const shifted_entries&) = delete;
    shifted_entries& operator=(const shifted_entries&) = delete;

  private:
    vmenu_structure** list_;
    int count_;
};

// One open level: its items, its two windows and its selection.
class menu_level {
  public:
    menu_level(vmenu_structure** vm, int start_x, int start_y);

    bool is_open() const { return info_.is_open(); }
    int run();

  private:
    enum class choice { none, activate_now, activate_after_redraw, close, leave_tree };

    choice act_on_key(char ch, char ext);
    std::uint16_t on_mouse(const mouse_action& a);
    int wrap(int i) const { return (i + count_) % count_; }
    void pass_disabled(int step, int before);
    bool choose_by_hot_key(unsigned char ch);
    void draw();
    void draw_item(int i);
    void show_info();
    int activate();
    int open_sub_menu(int entry);

    vmenu_structure** vm_;
    int x_;
    int y_;
    int count_ = 0;
    int width_ = 0;
    pc::heap_bytes item_block_;
    pc::heap_bytes separator_block_;
    pc::heap_bytes line_block_;
    vmenu_structure** items_ = nullptr;
    char* separator_ = nullptr;
    char* line_ = nullptr;
    // Declared in this order so that the menu window is deleted before the info line.
    scoped_window info_{-1};
    scoped_window menu_{-1};
    int selected_ = 0;
};

menu_level::menu_level(vmenu_structure** vm, int start_x, int start_y)
    : vm_(vm), x_(start_x), y_(start_y) {
    for (int i = 0; in_level_run(vm_[i]); ++i) {
        if (is_level_item(vm_[i]) && count_ < max_items()) {
            ++count_;
        }
    }
    if (count_ == 0) {
        return;
    }
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers to the items
    item_block_ = pc::heap_bytes_alloc(static_cast<std::size_t>(count_) * sizeof(*items_));
    if (!item_block_) {
        return;
    }
    items_ = reinterpret_cast<vmenu_structure**>(item_block_.get());
    for (int i = 0, n = 0; n < count_; ++i) {
        if (is_level_item(vm_[i])) {
            items_[n++] = vm_[i];
        }
    }
    for (int i = 0; i < count_; ++i) {
        width_ = std::max(width_, static_cast<int>(std::strlen(item_text(*items_[i]))));
    }
    width_ = std::clamp(width_, 1, max_width());

    separator_block_ = pc::heap_bytes_alloc(static_cast<std::size_t>(width_) + 3);
    line_block_ = pc::heap_bytes_alloc(static_cast<std::size_t>(width_) + 1);
    if (!separator_block_ || !line_block_) {
        return;
    }
    separator_ = reinterpret_cast<char*>(separator_block_.get());
    separator_[0] = '\xC3';
    std::memset(separator_ + 1, 0xC4, static_cast<std::size_t>(width_));
    separator_[width_ + 1] = '\xB4';
    separator_[width_ + 2] = '\0';
    line_ = reinterpret_cast<char*>(line_block_.get());

    menu_ = scoped_window(
        win_make(x_, y_, width_, count_, single_frame, "", mn.c_border, mn.c_normal_text));
    if (!menu_.is_open()) {
        return;
    }
    cursor(0);
    info_ =
        scoped_window(win_make(2, scr.rows, scr.columns, 1, "", "", mn.c_border, mn.c_normal_text));
    if (!info_.is_open()) {
        return;
    }
    cursor(0);
}

// Steps over disabled items in the direction of the movement. When every item is disabled the
// selection stays where it was before the key.
void menu_level::pass_disabled(int step, int before) {
    for (int n = 0; n < count_ && items_[selected_]->enable == 0; ++n) {
        selected_ = wrap(selected_ + step);
    }
    if (items_[selected_]->enable == 0) {
        selected_ = before;
    }
}

// The last enabled item whose hot key matches, regardless of case, becomes the selection.
bool menu_level::choose_by_hot_key(unsigned char ch) {
    bool found = false;
    for (int i = 0; i < count_; ++i) {
        if (items_[i]->enable == 1 && std::toupper(hot_key(*items_[i])) == std::toupper(ch)) {
            selected_ = i;
            found = true;
        }
    }
    return found;
}

void menu_level::draw_item(int i) {
    const vmenu_structure& item = *items_[i];
    const int row = i + 1;
    if (is_separator(item)) {
        // From the frame's left column to its right one, so the tees meet the frame.
        --w[menu_.handle()].left;
        ++w[menu_.handle()].right;
        update_margins();
        scr.current = mn.c_border;
        print(1, row, separator_);
        ++w[menu_.handle()].left;
        --w[menu_.handle()].right;
        update_margins();
        return;
    }
    std::uint8_t attr = mn.c_normal_text;
    if (i == selected_) {
        attr = mn.c_selection_bar;
    } else if (item.enable == 0) {
        attr = mn.c_disabled;
    }
    const char* text = item_text(item);
    std::snprintf(line_, static_cast<std::size_t>(width_) + 1, "%-*s", width_, text);
    scr.current = attr;
    print(1, row, line_);
    if (item.enable == 1 && hot_key(item) != '\0') {
        const char* hot = std::strchr(text, hot_key(item));
        if (hot != nullptr && hot - text < width_) {
            int row_fore = 0;
            int row_back = 0;
            int letter_fore = 0;
            int letter_back = 0;
            what_color(attr, &row_fore, &row_back);
            what_color(mn.c_first_letter, &letter_fore, &letter_back);
            scr.current = static_cast<std::uint8_t>(row_back << 4 | letter_fore);
            printchr(static_cast<int>(hot - text) + 1, row, *hot);
        }
    }
}

void menu_level::draw() {
    alt_screen(1);
    win_pop_top(menu_.handle());
    for (int i = 0; i < count_; ++i) {
        draw_item(i);
        scr.current = scr.normal;
    }
    alt_screen(0);
}

void menu_level::show_info() {
    scr.current = scr.normal;
    show_info_line(info_.handle(), items_[selected_]->info);
}

int menu_level::open_sub_menu(int entry) {
    int subs = 0;
    while (in_level_run(vm_[entry + 1 + subs]) && vm_[entry + 1 + subs]->main[1] == '-') {
        ++subs;
    }
    if (subs == 0) {
        return 0; // nothing to open
    }
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers to the sub-items
    auto block = pc::heap_bytes_alloc((static_cast<std::size_t>(subs) + 1) * sizeof(*items_));
    if (!block) {
        return 0;
    }
    auto** list = reinterpret_cast<vmenu_structure**>(block.get());
    std::copy_n(vm_ + entry + 1, subs, list);
    list[subs] = &end_mark;
    shifted_entries shifted(list, subs);
    return v_menu_sub(list, x_ + 1, y_ + selected_ + 2);
}

int menu_level::activate() {
    vmenu_structure* item = items_[selected_];
    if (item->fun == nullptr) {
        int entry = 0;
        while (vm_[entry] != item) {
            ++entry;
        }
        return open_sub_menu(entry);
    }
    const int result = item->fun();
    win_redraw_all(); // wipes whatever the function left on the screen
    return result;
}

// True when the program takes the key (as the menu read it) to leave the whole tree.
bool leaves_tree(char ch, char ext, bool opens_sub_menu) {
    if (vmenu_exit_keys == nullptr) {
        return false;
    }
    const bool extended = ch == '\0';
    if (extended && ext == keys::scan_of(keys::right) && opens_sub_menu) {
        return false;
    }
    const auto key = static_cast<std::uint16_t>(extended ? static_cast<std::uint8_t>(ext) << 8
                                                         : static_cast<std::uint8_t>(ch));
    if (!vmenu_exit_keys(key)) {
        return false;
    }
    vmenu_exit_key = key;
    return true;
}

menu_level::choice menu_level::act_on_key(char ch, char ext) {
    if (leaves_tree(ch, ext, items_[selected_]->fun == nullptr)) {
        return choice::leave_tree;
    }
    const int before = selected_;
    int step = 0;
    if (ext == keys::scan_of(keys::up)) {
        selected_ = wrap(selected_ - 1);
        step = -1;
    } else if (ext == keys::scan_of(keys::down)) {
        selected_ = wrap(selected_ + 1);
        step = 1;
    } else if (ext == keys::scan_of(keys::pgup)) {
        selected_ = 0;
        step = -1;
    } else if (ext == keys::scan_of(keys::pgdn)) {
        selected_ = count_ - 1;
        step = 1;
    }
    if (step != 0) {
        pass_disabled(step, before);
    }
    if (ch == keys::char_of(keys::esc) || ext == keys::scan_of(keys::left)) {
        return choice::close;
    }
    if (ch == keys::char_of(keys::enter) ||
        (ext == keys::scan_of(keys::right) && items_[selected_]->fun == nullptr)) {
        return choice::activate_now;
    }
    if (keys::is_printable(ch) && choose_by_hot_key(static_cast<unsigned char>(ch))) {
        return choice::activate_after_redraw;
    }
    return choice::none;
}

// A click on an item activates it as Enter on it does, a click outside this level goes back
// as Esc does, and the wheel moves the bar as Up and Down do.
std::uint16_t menu_level::on_mouse(const mouse_action& a) {
    if (a.what == mouse_action::kind::wheel) {
        return a.wheel < 0 ? keys::up : keys::down;
    }
    if (a.what != mouse_action::kind::press || a.button != 0) {
        return mouse_keys::none;
    }
    const auto cell = cell_in_window(a, menu_.handle());
    if (!cell) {
        return keys::esc;
    }
    const int i = cell->y - 1;
    if (i >= count_ || is_separator(*items_[i]) || items_[i]->enable == 0) {
        return mouse_keys::none;
    }
    selected_ = i;
    return keys::enter;
}

int menu_level::run() {
    // The level opens with no key: nothing is chosen before the user types.
    bool first_pass = true;
    char ch = ' ';
    char ext = ' ';
    for (;;) {
        const choice chosen = first_pass ? choice::none : act_on_key(ch, ext);
        first_pass = false;
        if (chosen == choice::close || chosen == choice::leave_tree) {
            return 0;
        }
        // A hot key's choice is drawn first, so that the bar is seen on it.
        if (chosen != choice::activate_now) {
            draw();
        }
        if (chosen != choice::none) {
            // The info line tells of the item being opened, a hot key's pick too.
            show_info();
            if (activate() == 1) {
                return 1;
            }
            if (vmenu_exit_key != 0) {
                return 0; // a sub-menu was left by a key that leaves the whole tree
            }
            draw();
        }
        show_info();
        // get_key writes the scan code only for an extended key, so the movement keys are
        // recognised only as extended keys.
        ch = ' ';
        ext = ' ';
        get_key_or_mouse(&ch, &ext, [this](const mouse_action& a) { return on_mouse(a); });
    }
}

} // namespace

int v_menu_sub(vmenu_structure** vm, int start_x, int start_y) {
    menu_level level(vm, start_x, start_y);
    if (!level.is_open()) {
        return 0;
    }
    return level.run();
}

} // namespace b800
