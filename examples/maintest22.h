#pragma once
// The picker's demonstration routine, shared by its example program and its test.

namespace b800 {

// Starts the screen and runs the picker once for "*.*" at column 20, row 10.
void maintest22();

} // namespace b800
