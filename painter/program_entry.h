#pragma once
// The painter program: two start images, then the page editor.

namespace b800 {

// Shows "intro.scn" and then "disclaim.scn" from the current directory, each until a key, and
// runs the page editor. Returns the program's exit status.
int main();

} // namespace b800
