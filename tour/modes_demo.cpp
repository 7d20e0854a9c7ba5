// The text modes: the sizes this PC's adapter offers, the one in force, and a switch to
// another. The switch is made by the tour itself once the menu has closed, because a mode set
// clears the screen that the menu's windows stand on.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "b800/dialog/pick_list.h"
#include "b800/pc/machine.h"
#include "b800/pc/text_modes.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {
std::optional<pc::text_mode> asked_for;

std::vector<pc::text_mode> modes_here() {
    return pc::text_modes(pc::current().config.adapter, scr.mode == 7);
}

std::string size_label(pc::text_size size) {
    return std::to_string(size.columns) + " x " + std::to_string(size.rows);
}

// "80 x 50  mode 03h, 8 x 8 font", "132 x 60  VESA mode 10Ch".
std::string mode_label(const pc::text_mode& mode) {
    std::array<char, 40> how{};
    if (mode.mode >= 0x100) {
        std::snprintf(how.data(), how.size(), "VESA mode %03Xh", static_cast<unsigned>(mode.mode));
    } else if (mode.font_height != 0) {
        std::snprintf(how.data(), how.size(), "mode %02Xh, 8 x %d font",
                      static_cast<unsigned>(mode.mode), mode.font_height);
    } else {
        std::snprintf(how.data(), how.size(), "mode %02Xh", static_cast<unsigned>(mode.mode));
    }
    std::string label = size_label(mode.size);
    label.resize(10, ' ');
    return label + how.data();
}
} // namespace

int text_modes_demo() {
    const std::vector<pc::text_mode> modes = modes_here();
    std::vector<std::string> labels;
    std::vector<const char*> entries;
    labels.reserve(modes.size());
    entries.reserve(modes.size() + 1);
    for (const pc::text_mode& mode : modes) {
        labels.push_back(mode_label(mode));
    }
    for (const std::string& label : labels) {
        entries.push_back(label.c_str());
    }
    entries.push_back(nullptr);
    const std::string title = " Now " + size_label({scr.columns, scr.rows}) + " ";
    const int height = std::min(static_cast<int>(modes.size()), scr.rows - 6);
    const int handle = win_center(34, height, single_frame, title.c_str(), 0x1F, 0x1F);
    cursor(0);
    scr.normal = 0x1F;
    scr.inverse = 0x70;
    const int chosen = list_selection(entries.data());
    win_delete(handle);
    if (chosen < 0) {
        return 0;
    }
    asked_for = modes[static_cast<std::size_t>(chosen)];
    return 1;
}

std::optional<pc::text_mode> take_mode_request() {
    return std::exchange(asked_for, std::nullopt);
}

} // namespace b800::tour
