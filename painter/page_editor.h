#pragma once
// The page editor: the whole 80 × 25 colour text page is painted cell by cell.
#include <string>

#include "painter/status_line.h"

namespace b800 {

struct editor_options {
    status_display status; // where the status line goes, if anywhere
    // The page to open (from the command line): loaded when it exists, else a new page of
    // that name. Empty: a new page without a name.
    std::string file;
};

// Sets up the screen, runs the editing loop until Esc, then clears the screen. Returns 0.
int create_page(const editor_options& options = {});

} // namespace b800
