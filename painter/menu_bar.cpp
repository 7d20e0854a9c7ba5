#include "painter/menu_bar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "b800/dialog/vmenu.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/scoped_window.h"
#include "b800/window/window.h"
#include "painter/commands.h"

namespace b800 {

namespace {

constexpr menu_color menu_colours{0x70, 0x70, 0x04, 0x1F, 0x78};
constexpr std::uint8_t bar_attribute = 0x70;  // black on light grey
constexpr std::uint8_t bar_selected = 0x1F;   // bright white on blue
constexpr std::uint8_t bar_hot_letter = 0x04; // red
constexpr int dropdown_row = 3;               // the interior of a menu below the bar

// The row of the entry chosen last; an entry's function sets it and closes the menu.
constexpr std::size_t none_chosen = std::size(command_table);
std::size_t chosen_row = none_chosen;

template <std::size_t row> int choose() {
    chosen_row = row;
    return 1;
}

// One entry function for each row of the command table.
template <std::size_t... rows>
constexpr std::array<int (*)(), sizeof...(rows)> choosers_for(std::index_sequence<rows...>) {
    return {&choose<rows>...};
}
constexpr auto choosers = choosers_for(std::make_index_sequence<std::size(command_table)>());

struct bar_title {
    const char* text;
    int column; // of the title's first character, with a blank before it
    menu_title menu;
    std::size_t width; // of its entries' labels, the key at the right edge
};

constexpr std::array<bar_title, 4> titles{{
    {"File", 2, menu_title::file, 21},
    {"Edit", 8, menu_title::edit, 21},
    {"Options", 14, menu_title::options, 26},
    {"Help", 23, menu_title::help, 21},
}};

// A title's menu as v_menu reads it, made from the command table once.
class built_menu {
  public:
    explicit built_menu(const bar_title& title) {
        const std::vector<menu_bar_entry> all = menu_bar_entries();
        for (const menu_bar_entry& e : all) {
            if (e.menu == title.menu) {
                texts_.push_back(std::string("-") + command_table[e.row].hot_letter + e.text);
            }
        }
        std::size_t text = 0;
        for (const menu_bar_entry& e : all) {
            if (e.menu != title.menu) {
                continue;
            }
            const command_row& row = command_table[e.row];
            if (row.separator_before) {
                entries_.push_back({"-xBar", nullptr, 0, 0, nullptr});
            }
            entries_.push_back({texts_[text++].c_str(), choosers[e.row], 0, 1, row.info});
        }
        entries_.push_back({"", nullptr, 0, 0, nullptr});
    }
    vmenu_structure* entries() { return entries_.data(); }

  private:
    std::vector<std::string> texts_;
    std::vector<vmenu_structure> entries_;
};

vmenu_structure* menu_of(std::size_t title) {
    static std::array<built_menu, 4> menus{built_menu(titles[0]), built_menu(titles[1]),
                                           built_menu(titles[2]), built_menu(titles[3])};
    return menus[title].entries();
}

void draw_bar(std::size_t selected) {
    alt_screen(1);
    scr.current = bar_attribute;
    cls();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const bar_title& t = titles[i];
        const std::uint8_t attr = i == selected ? bar_selected : bar_attribute;
        scr.current = attr;
        print(t.column - 1, 1, (" " + std::string(t.text) + " ").c_str());
        // The hot letter keeps its title's background: 74h on the bar, 14h in the selected title.
        scr.current = static_cast<std::uint8_t>((attr & 0xF0) | bar_hot_letter);
        printchr(t.column, 1, t.text[0]);
    }
    scr.current = bar_attribute;
    alt_screen(0);
}

// The title whose first letter is `ch` (either case), or -1.
int title_of_letter(char ch) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(ch)) == titles[i].text[0]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// F1 to F10, with Shift, Ctrl or Alt too, and F11 and F12: the keys of the painter's commands
// that a menu leaves for the editor to act on.
bool is_function_key(std::uint16_t key) {
    const int scan = key >> 8;
    return (key & 0xFF) == 0 &&
           ((scan >= keys::scan_of(keys::f1) && scan <= keys::scan_of(keys::f10)) ||
            (scan >= 0x54 && scan <= 0x71) || (scan >= 0x85 && scan <= 0x8C));
}

// What leaves an open menu and goes back to the bar: Left and Right for the neighbouring
// menu, Esc to leave the bar, a function key to leave it and act; and any key once the display
// has another size, for the editor to start its screen again.
bool leaves_menu(std::uint16_t key) {
    return key == static_cast<std::uint8_t>(keys::char_of(keys::esc)) || key == keys::left ||
           key == keys::right || is_function_key(key) || screen_size_changed();
}

// The title left of `title` for Left, right of it for Right, round the bar.
std::size_t neighbour(std::size_t title, std::uint16_t key) {
    return (title + (key == keys::left ? titles.size() - 1 : 1)) % titles.size();
}

// Drops the title's menu: true when an entry was chosen.
bool drop_down(std::size_t title) {
    chosen_row = none_chosen;
    v_menu(menu_of(title), titles[title].column, dropdown_row);
    return chosen_row != none_chosen;
}

} // namespace

std::vector<menu_bar_entry> menu_bar_entries() {
    std::vector<menu_bar_entry> entries;
    for (std::size_t i = 0; i < std::size(command_table); ++i) {
        const command_row& row = command_table[i];
        const auto title = std::find_if(titles.begin(), titles.end(),
                                        [&row](const bar_title& t) { return t.menu == row.menu; });
        if (title == titles.end()) {
            continue;
        }
        std::string text = row.label;
        const std::size_t legend = std::string(row.legend).size();
        text.resize(std::max(text.size() + 1, title->width - legend), ' ');
        entries.push_back({row.menu, text + row.legend, row.keys[0], i});
    }
    return entries;
}

std::uint16_t run_menu_bar() {
    const scoped_restore<std::uint8_t> attribute(scr.current);
    const scoped_restore<menu_color> colours(mn, menu_colours);
    const scoped_restore<bool (*)(std::uint16_t)> exit_keys(vmenu_exit_keys, &leaves_menu);
    int start = 0;
    int end = 0;
    what_cursor(&start, &end);
    const scoped_window bar(win_make(1, 1, scr.columns, 1, "", "", bar_attribute, bar_attribute));
    cursor(0);
    std::size_t selected = 0;
    int drop = -1; // the title whose menu opens next without a key on the bar, or -1
    std::uint16_t result = 0;
    // A mode set under the bar closes it: the editor starts its screen again in the new mode.
    for (bool open = true; open && !screen_size_changed();) {
        draw_bar(selected);
        if (drop < 0) {
            char ch = 0;
            unsigned int code = 0;
            scan_key(&ch, &code);
            drop = title_of_letter(ch);
            if (code == keys::left || code == keys::right) {
                selected = neighbour(selected, static_cast<std::uint16_t>(code));
            } else if (code == keys::enter || code == keys::down) {
                drop = static_cast<int>(selected);
            } else if (code == keys::esc || code == keys::f10) {
                open = false;
            } else if (is_function_key(static_cast<std::uint16_t>(code))) {
                result = static_cast<std::uint16_t>(code); // the editor acts on it
                open = false;
            }
            if (!open || drop < 0) {
                continue;
            }
        }
        selected = static_cast<std::size_t>(drop);
        drop = -1;
        draw_bar(selected);
        if (drop_down(selected)) {
            result = command_table[chosen_row].keys[0];
            open = false;
        } else if (vmenu_exit_key == keys::left || vmenu_exit_key == keys::right) {
            drop = static_cast<int>(neighbour(selected, vmenu_exit_key));
        } else if (vmenu_exit_key != 0) {
            // Esc leaves the bar; F10 closes it as it opened it; another function key acts.
            open = false;
            if (vmenu_exit_key != keys::f10 && is_function_key(vmenu_exit_key)) {
                result = vmenu_exit_key;
            }
        }
    }
    set_cursor(start, end);
    return result;
}

} // namespace b800
