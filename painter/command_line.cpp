/*
 * Turns the program's arguments into one painter_command and answers the commands that paint
 * nothing. read_painter_command walks the arguments once, with flags that carry a waiting --size
 * or --mode over to the next argument, and returns at the first error or at a help or version
 * request. Errors are only recorded in the command; answer_painter_command prints them and gives
 * the exit status.
 */
#include "painter/command_line.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "b800/dialog/file_picker.h"
#include "painter/commands.h"
#include "painter/file_names.h"
#include "painter/page_size.h"

namespace b800 {

namespace {

// "WxH" (or "W×H" in ASCII, x or X) into the command's size; false after setting the error.
bool read_size(std::string_view text, painter_command& c) {
    const std::size_t by = text.find_first_of("xX");
    const std::optional<int> width = by == std::string_view::npos
                                         ? std::nullopt
                                         : page_side_of(text.substr(0, by), max_page_columns);
    // Without an x both sides stay empty. The test on npos is needed here too, since npos + 1
    // wraps to 0 and the whole text would be read as a height.
    const std::optional<int> height = by == std::string_view::npos
                                          ? std::nullopt
                                          : page_side_of(text.substr(by + 1), max_page_rows);
    // Both sides must have been read before they are dereferenced; only then is the pair judged
    // together.
    if (!width || !height || !page_size_allowed(*width, *height)) {
        c.what = painter_command::action::usage_error;
        c.error = "the size '" + std::string(text) + "' is not WIDTHxHEIGHT of 1 to " +
                  std::to_string(max_page_columns) + " a side and at most " +
                  std::to_string(formats::largest_cells) + " cells";
        return false;
    }
    c.width = *width;
    c.height = *height;
    return true;
}

painter_command mode_missing(painter_command& c) {
    c.what = painter_command::action::usage_error;
    c.error = "--mode needs a text mode, COLUMNSxROWS or auto";
    return c;
}

} // namespace

painter_command read_painter_command(std::span<const char* const> args) {
    painter_command c;
    bool options = true;
    bool size_next = false; // the argument after --size
    bool mode_next = false; // the argument after --mode
    for (std::string_view arg : args) {
        // A waiting value is taken before anything else, so the argument after --size is read as a
        // size even if it starts with a dash or is "--".
        if (size_next) {
            size_next = false;
            if (!read_size(arg, c)) {
                return c;
            }
        } else if (mode_next || (options && arg.starts_with("--mode="))) {
            // The terminal backend knows which modes the PC has and judges the value.
            c.mode = mode_next ? arg : arg.substr(7);
            if (c.mode.empty()) {
                return mode_missing(c);
            }
            mode_next = false;
        } else if (options && arg == "--") {
            // From here on an argument such as "-art" reaches the FILE branches, as each option
            // test asks for this flag.
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            c.what = painter_command::action::help;
            return c;
        } else if (options && (arg == "--version" || arg == "-V")) {
            c.what = painter_command::action::version;
            return c;
        } else if (options && arg == "--no-intro") {
            c.intro = false;
        } else if (options && arg == "--size") {
            size_next = true;
        } else if (options && arg.starts_with("--size=")) {
            if (!read_size(arg.substr(7), c)) {
                return c;
            }
        } else if (options && arg == "--mode") {
            mode_next = true;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // This stands after the known options, which it would otherwise catch. A lone "-" has
            // size 1 and is taken as a FILE name.
            c.what = painter_command::action::usage_error;
            c.error = "unknown option '" + std::string(arg) + "'";
            return c;
        } else if (!c.file.empty()) {
            c.what = painter_command::action::usage_error;
            c.error = "only one FILE can be opened";
            return c;
        } else if (arg.empty() || arg.size() + (sizeof screen_extension - 1) >= xdir_path_size) {
            // Room for the extension is counted even if the name already has one, so a name that
            // passes still fits the limit when it is added below.
            c.what = painter_command::action::usage_error;
            c.error = arg.empty() ? "an empty FILE name" : "the FILE name is too long";
            return c;
        } else {
            c.file = arg;
            // As a name typed into the name entry: one without an extension is a screen image.
            if (!has_extension(c.file.c_str())) {
                c.file += screen_extension;
            }
        }
    }
    if (size_next) {
        // A flag still set after the loop means the arguments ended before the value came.
        c.what = painter_command::action::usage_error;
        c.error = "--size needs a size, WIDTHxHEIGHT";
        return c;
    }
    if (mode_next) {
        return mode_missing(c);
    }
    if (!c.file.empty()) {
        c.intro = false; // a page to open is what the user came for: no start screens first
    }
    return c;
}

const char* painter_usage() {
    // Built on the first call and kept for the program's life, so the returned pointer stays
    // valid.
    static const std::string usage =
        "Usage: b800paint [--no-intro] [--size WxH] [--mode SIZE|auto] [FILE]\n"
        "Paint a text page of any size cell by cell: .scn, .ans, .bin or .txt files.\n"
        "\n"
        "  FILE           open this page (a new page of that name when it does not exist;\n"
        "                 .scn is added to a name without an extension)\n"
        "  --no-intro     skip the two start screens\n"
        "  --size WxH     a new page of W columns and H rows (80x25 unless given)\n"
        "  --mode SIZE    the screen's text mode, 80x25 to 132x60 or auto, as B800_MODE\n"
        "  -h, --help     show this help and exit; -V, --version: the version\n"
        "\n" +
        usage_key_list();
    return usage.c_str();
}

int answer_painter_command(const painter_command& command) {
    switch (command.what) {
    case painter_command::action::help:
        std::fputs(painter_usage(), stdout);
        return 0;
    case painter_command::action::version:
        std::printf("b800paint %s\n", B800_VERSION);
        return 0;
    case painter_command::action::usage_error:
        std::fprintf(stderr, "b800paint: %s; try 'b800paint --help'\n", command.error.c_str());
        return 2;
    case painter_command::action::paint:
        // A paint command prints nothing here and gives status 0; main runs the painter for it
        // instead of calling this.
        break;
    }
    return 0;
}

} // namespace b800
