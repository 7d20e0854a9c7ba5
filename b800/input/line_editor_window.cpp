#include <algorithm>
#include <climits>

#include "b800/input/line_editor.h"
#include "b800/window/scoped_window.h"

namespace b800 {

std::uint16_t win_gets(int x, int y, const char* frame_attr, const char* title,
                       std::uint8_t frame_color, std::uint8_t win_color, char* str, int maxchar) {
    // One column more than the text, for the cursor behind it. When no window can be opened
    // the edit runs in the active one, and closing the handle -1 does nothing.
    const int width = std::min(maxchar, INT_MAX - 1) + 1;
    const scoped_window field(win_make(x, y, width, 1, frame_attr, title, frame_color, win_color));
    return getxs(str, maxchar);
}

} // namespace b800
