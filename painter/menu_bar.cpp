/*
 * Draws a one-row bar in a window of its own and turns the user's choice into a key code. The loop
 * in run_menu_bar redraws the bar, reads a key, and moves the selection or drops a menu; the
 * function of the chosen entry leaves its key in `chosen_key`, which drop_down clears beforehand
 * and checks afterwards. That variable is shared by all the menus, so one bar runs at a time.
 */
#include "painter/menu_bar.h"

#include <array>
#include <cctype>
#include <string>

#include "b800/dialog/vmenu.h"
#include "b800/input/keyboard.h"
#include "b800/input/keys.h"
#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/scoped_window.h"
#include "b800/window/window.h"

namespace b800 {

namespace {

constexpr menu_color menu_colours{0x70, 0x70, 0x04, 0x1F, 0x78};
constexpr std::uint8_t bar_attribute = 0x70;  // black on light grey
constexpr std::uint8_t bar_selected = 0x1F;   // bright white on blue
constexpr std::uint8_t bar_hot_letter = 0x04; // red
constexpr int dropdown_row = 3;               // the interior of a menu below the bar

// The key of the entry chosen last; an entry's function sets it and closes the menu.
std::uint16_t chosen_key = 0;

// An entry's function takes no arguments, so the key is built into it: each key used in the tables
// gets its own instance of this template.
template <std::uint16_t key> int choose() {
    chosen_key = key;
    return 1;
}

vmenu_structure separator{"-xBar", nullptr, 0, 0, nullptr};
vmenu_structure end_of_menu{"", nullptr, 0, 0, nullptr};

// v_menu is handed just a pointer to the first entry, so `end_of_menu` has to stay last. The array
// size counts the separators and that end entry, and changes with every line added or removed.
std::array<vmenu_structure, 9> file_menu{{
    {"-LLoad...            F2", choose<keys::f2>, 0, 1, "Load a screen image (.scn)"},
    {"-SSave               F3", choose<keys::f3>, 0, 1, "Save the page as a screen image"},
    {"-ASave as...         F4", choose<keys::f4>, 0, 1, "Save the page under a new name"},
    separator,
    {"-IImport...    Shift-F2", choose<keys::shift_f2>, 0, 1,
     "Bring in ANSI art (.ans), binary text (.bin) or UTF-8 text (.txt)"},
    {"-EExport...    Shift-F3", choose<keys::shift_f3>, 0, 1,
     "Write the page as .ans, .bin, .txt, .png or .html"},
    separator,
    {"-QQuit              Esc", choose<keys::esc>, 0, 1, "Leave the painter"},
    end_of_menu,
}};

// The letter after the dash differs from entry to entry within this menu: Cut, Recolour and Frame
// have t, l and m, as C, R and F already belong to Copy, Redo and Fill.
std::array<vmenu_structure, 12> edit_menu{{
    {"-UUndo           Ctrl-Z", choose<keys::ctrl_z>, 0, 1, "Undo the last change"},
    {"-RRedo           Ctrl-Y", choose<keys::ctrl_y>, 0, 1, "Redo the change undone last"},
    separator,
    {"-BBlock corner   Ctrl-B", choose<keys::ctrl_b>, 0, 1, "One corner of a block here"},
    {"-OOther corner   Ctrl-E", choose<keys::ctrl_e>, 0, 1, "The block's other corner here"},
    {"-CCopy block     Ctrl-C", choose<keys::ctrl_c>, 0, 1, "Copy the marked block"},
    {"-tCut block      Ctrl-X", choose<keys::ctrl_x>, 0, 1, "Cut the marked block"},
    {"-PPaste          Ctrl-V", choose<keys::ctrl_v>, 0, 1, "Paste the block at the cursor"},
    {"-FFill block     Ctrl-F", choose<keys::ctrl_f>, 0, 1,
     "Fill the block with the graphics character"},
    {"-lRecolour block Ctrl-R", choose<keys::ctrl_r>, 0, 1, "Give the block the chosen colours"},
    {"-mFrame block    Ctrl-O", choose<keys::ctrl_o>, 0, 1, "Frame the block in box lines"},
    end_of_menu,
}};

std::array<vmenu_structure, 4> options_menu{{
    {"-BBright backgrounds   Alt-B", choose<keys::alt_b>, 0, 1,
     "Attribute bit 7: bright backgrounds 8 ... 15, or blink"},
    {"-DDouble lines        Ctrl-D", choose<keys::ctrl_d>, 0, 1,
     "Box keys and frames in single or double lines"},
    {"-HHalf-block brush    Ctrl-P", choose<keys::ctrl_p>, 0, 1,
     "The half-block brush: Up and Down by half a row, F8 paints"},
    end_of_menu,
}};

std::array<vmenu_structure, 2> help_menu{{
    {"-HHelp               F1", choose<keys::f1>, 0, 1, "The painter's keys and commands"},
    end_of_menu,
}};

struct bar_title {
    const char* text;
    int column; // of the title's first character, with a blank before it
    vmenu_structure* menu;
};

// Each title is drawn with a blank on both sides, so the next column is this one plus the title's
// length plus 2: 2 + 4 + 2 = 8 for Edit, 14 + 7 + 2 = 23 for Help. The first letters must be
// capitals and differ, because title_of_letter compares an upper-cased key with them and takes the
// first match.
const std::array<bar_title, 4> titles{{
    {"File", 2, file_menu.data()},
    {"Edit", 8, edit_menu.data()},
    {"Options", 14, options_menu.data()},
    {"Help", 23, help_menu.data()},
}};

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

// Drops the title's menu: true when an entry was chosen.
bool drop_down(const bar_title& t) {
    // Without this, a menu left without a choice would report the key chosen the time before. Zero
    // can stand for "nothing chosen" as long as no entry's key code is 0.
    chosen_key = 0;
    v_menu(t.menu, t.column, dropdown_row);
    return chosen_key != 0;
}

} // namespace

// The cursor's shape is read before it is hidden, and set again by hand at the end; the attribute,
// the menu colours and the window are restored by their scoped objects, so a new early return
// would have to restore the cursor itself.
std::uint16_t run_menu_bar() {
    const scoped_restore<std::uint8_t> attribute(scr.current);
    const scoped_restore<menu_color> colours(mn, menu_colours);
    int start = 0;
    int end = 0;
    what_cursor(&start, &end);
    const scoped_window bar(
        win_make(1, 1, pc::page_columns, 1, "", "", bar_attribute, bar_attribute));
    cursor(0);
    std::size_t selected = 0;
    std::uint16_t result = 0;
    for (bool open = true; open;) {
        draw_bar(selected);
        char ch = 0;
        unsigned int code = 0;
        scan_key(&ch, &code);
        int letter = title_of_letter(ch);
        switch (code) {
        case keys::left:
            // Wraps from File to Help: (0 + 4 - 1) % 4 = 3.
            selected = (selected + titles.size() - 1) % titles.size();
            break;
        case keys::right:
            selected = (selected + 1) % titles.size();
            break;
        case keys::esc:
        case keys::f10:
            open = false;
            break;
        case keys::enter:
        case keys::down:
            // Enter and Down take the same path as typing the selected title's letter.
            letter = static_cast<int>(selected);
            break;
        default:
            break;
        }
        // The bar is redrawn first so that a title picked by letter is highlighted while its menu
        // is down. A menu left without a choice keeps the loop going with that title selected.
        if (open && letter >= 0) {
            selected = static_cast<std::size_t>(letter);
            draw_bar(selected);
            if (drop_down(titles[selected])) {
                result = chosen_key;
                open = false;
            }
        }
    }
    set_cursor(start, end);
    return result;
}

} // namespace b800
