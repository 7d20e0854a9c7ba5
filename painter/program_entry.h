#pragma once
// The painter program: two start images, then the page editor.
#include "painter/page_editor.h"

namespace b800 {

// Shows "intro.scn" and then "disclaim.scn" from the current directory, each until a key, and
// runs the page editor. Returns the program's exit status.
int main();

// As main(), with the editor set up by `options`.
int main(const editor_options& options);

} // namespace b800
