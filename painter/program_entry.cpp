#include "painter/program_entry.h"

#include "b800/input/mouse.h"
#include "painter/data_files.h"
#include "painter/screen_file.h"

namespace b800 {

namespace {

void show_image(const char* name, std::span<const std::string> folders) {
    if (screen_load(name) == 1) {
        return;
    }
    for (const std::string& folder : folders) {
        if (screen_load((folder + "/" + name).c_str()) == 1) {
            return;
        }
    }
}

} // namespace

void show_start_images(std::span<const std::string> folders) {
    // The wait for a key (or a click) comes all the same. An extended key at the first image
    // leaves its scan code for the second wait to take.
    mouse_start();
    show_image("intro.scn", folders);
    getch_or_click();
    show_image("disclaim.scn", folders);
    getch_or_click();
}

int main() {
    return main(editor_options{});
}

int main(const editor_options& options, bool intro) {
    if (intro) {
        show_start_images(painter_data_folders());
    }
    return create_page(options);
}

} // namespace b800
