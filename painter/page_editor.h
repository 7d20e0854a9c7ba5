#pragma once
// The page editor: a page of any size is painted cell by cell, the screen a view onto it.
#include <string>

#include "painter/status_line.h"

namespace b800 {

struct editor_options {
    status_display status; // where the status line goes, if anywhere
    // The page to open (from the command line): loaded when it exists, else a new page of
    // that name. Empty: a new page without a name.
    std::string file;
    // The size of a new page (from the command line); 0 for the usual 80 × 25. A page loaded
    // from a file has the file's size.
    int width = 0;
    int height = 0;
};

// Sets up the screen, runs the editing loop until Esc, then clears the screen. Returns 0.
int create_page(const editor_options& options = {});

} // namespace b800
