#include "painter/status_facts.h"

#include "b800/screen/screen.h"

namespace b800 {

status_facts facts_of(const editor_state& e) {
    status_facts f;
    if (!e.files.newfile) {
        f.name = e.files.selection.data();
    }
    f.modified = e.modified();
    f.x = e.x;
    f.y = e.y;
    f.width = e.page.width();
    f.height = e.page.height();
    // The colours the next character is written in. They are bc * 16 + fc, except after the
    // new-name entry, which leaves its own 17h in use until a colour key: the line must show
    // what typing will give, not what F5 and F6 step from.
    f.fc = static_cast<std::uint8_t>(scr.current & 0x0F);
    f.bc = static_cast<std::uint8_t>(scr.current >> 4);
    f.insert = e.insert;
    f.graphic = e.s_ch;
    f.bright_backgrounds = what_blink() == 0;
    f.own_font = e.files.format.font.has_value();
    f.tools = e.tools.modes();
    return f;
}

std::string file_part(const std::string& path) {
    const std::size_t last = path.find_last_of("\\/:");
    return last == std::string::npos ? path : path.substr(last + 1);
}

} // namespace b800
