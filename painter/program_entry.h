#pragma once
// The painter program: two start images, then the page editor.
#include <span>
#include <string>

#include "painter/page_editor.h"

namespace b800 {

// Shows "intro.scn" and then "disclaim.scn", each until a key, and runs the page editor. The
// images come from the current directory, else from the installed data folder, else from the
// build tree's copy of it. Returns the program's exit status.
int main();

// As main(), with the editor set up by `options`; without `intro` the start images are left
// out.
int main(const editor_options& options, bool intro = true);

// Shows each start image until a key: the one in the current directory, else the first one
// found in `folders`, in order. A missing image leaves the screen as it is.
void show_start_images(std::span<const std::string> folders);

} // namespace b800
