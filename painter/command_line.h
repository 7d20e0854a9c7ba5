#pragma once
// The painter's command line: b800paint [--no-intro] [--size WxH] [--mode SIZE|auto] [FILE],
// -h/--help, -V/--version.
#include <span>
#include <string>

namespace b800 {

struct painter_command {
    enum class action { paint, help, version, usage_error };
    action what = action::paint;
    bool intro = true; // show the two start images
    std::string file;  // the page to open; empty for a new page
    int width = 0;     // --size: a new page's width and height; 0 for 80 × 25
    int height = 0;
    std::string mode;  // --mode: the screen's text mode, in B800_MODE's words; empty for none
    std::string error; // what was wrong, for usage_error
};

// Reads the arguments after the program's name. "--" ends the options. A FILE without an
// extension is given ".scn".
painter_command read_painter_command(std::span<const char* const> args);

// Usage, options and keys, in one screen.
const char* painter_usage();

// The program's answer to a command that does not paint: the help or version on standard
// output (status 0), or the error in one line on standard error, naming --help (status 2).
int answer_painter_command(const painter_command& command);

} // namespace b800
