#pragma once
// Starting the toolkit afresh: init_qwrite does it, and so does a harness that runs program
// after program in one process (the testing library's machines) before the next one starts.
namespace b800 {

// Forgets what an earlier run left behind: releases the windows' save buffers and the
// off-screen copy, and clears the screen state, the window table and the colour sets.
void reset_toolkit_state();

} // namespace b800
