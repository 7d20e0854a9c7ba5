/*
 * Opens the help browser at "Contents", or shows a note when the help file was not found.
 */
#include "b800/dialog/help.h"
#include "tour/tour.h"

namespace b800::tour {

int help_demo() {
    const std::string& file = help_file();
    if (file.empty()) {
        show_note(missing_file_note("b800tour.hlp").c_str());
        return 0;
    }
    helpbrowser("Contents", file.c_str());
    return 0;
}

} // namespace b800::tour
