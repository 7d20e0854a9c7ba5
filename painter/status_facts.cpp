#include "painter/status_facts.h"

#include "b800/screen/screen.h"

namespace b800 {

status_facts facts_of(const editor_state& e) {
    status_facts f;
    if (e.files.newfile == 0) {
        f.name = e.files.selection.data();
    }
    f.modified = e.modified();
    f.x = e.x;
    f.y = e.y;
    f.fc = e.fc;
    f.bc = e.bc;
    f.insert = e.insert == 1;
    f.graphic = e.s_ch;
    f.bright_backgrounds = what_blink() == 0;
    f.tools = e.tools.modes();
    return f;
}

std::string file_part(const std::string& path) {
    const std::size_t last = path.find_last_of("\\/:");
    return last == std::string::npos ? path : path.substr(last + 1);
}

} // namespace b800
