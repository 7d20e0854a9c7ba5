#include "painter/help_key.h"

#include <array>
#include <cstdio>
#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/help.h"
#include "b800/dialog/messagebox.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/scoped_window.h"
#include "b800/window/window.h"
#include "painter/data_files.h"
#include "painter/file_names.h"

namespace b800 {

namespace {

constexpr std::uint8_t facts_attr = 0x70; // black on light grey
constexpr int facts_width = 76;
constexpr int facts_height = 2;

// The name takes what the line leaves it.
std::string file_line(const status_facts& f) {
    const std::string state = f.modified ? ", modified" : ", unchanged";
    const std::string rest = "   Page " + std::to_string(f.width) + " x " +
                             std::to_string(f.height) +
                             (f.bright_backgrounds ? "   Bright backgrounds" : "   Blink");
    const std::size_t room = facts_width - 6 - state.size() - rest.size();
    const std::string name = f.name.empty() ? "new page" : name_for_line(f.name.c_str(), room);
    return "File: " + name + state + rest;
}

std::string state_line(const status_facts& f) {
    std::array<char, facts_width + 1> line{};
    std::snprintf(line.data(), line.size(),
                  "Column %d, row %d   Colours %d/%d     %s   Graphics character %c", f.x, f.y,
                  f.fc, f.bc, f.insert ? "Insert" : "Overwrite", static_cast<char>(f.graphic));
    return line.data();
}

// The colours' sample stands after "Colours n/m ".
int sample_column(const status_facts& f) {
    // The 8 is the length of "Colours " and the 2 turns a 0-based index into a column one blank
    // further on. With "Column 1, row 1   Colours 7/0" the word is at 18, so 18 + 8 + 3 + 2 = 31,
    // inside the five blanks left there.
    return static_cast<int>(state_line(f).find("Colours")) + 8 +
           static_cast<int>((std::to_string(f.fc) + "/" + std::to_string(f.bc)).size()) + 2;
}

} // namespace

void show_help(const status_facts& facts) {
    const scoped_restore keep_current(scr.current);
    // The facts go at the bottom of the screen, below the centred help browser's window, with
    // their frame on the last row: rows 22 to 25 of 80 × 25, whose help leaves rows 21 to 25
    // free; across the middle of the screen's width.
    const int facts_left = (scr.columns - facts_width) / 2 + 1;
    const int facts_top = scr.rows - facts_height;
    const scoped_window window(win_make(facts_left, facts_top, facts_width, facts_height,
                                        single_frame, " Now ", facts_attr, facts_attr));
    if (window.is_open()) {
        print(1, 1, file_line(facts).c_str());
        print(1, 2, state_line(facts).c_str());
        scr.current = static_cast<std::uint8_t>(facts.bc * 16 + facts.fc);
        print(sample_column(facts), 2, "Ab");
    }
    const std::string help = find_painter_file(painter_help_file);
    if (help.empty()) {
        messagebox("The help file b800paint.hlp is neither in the\ncurrent folder nor in the "
                   "painter's data folder.",
                   " Help ", single_frame, button_ok);
        return;
    }
    // Up and Down go from link to link, as they do in the painter's menus.
    const scoped_restore arrows(help_arrows_step_links, true);
    helpbrowser("Contents", help.c_str());
}

} // namespace b800
