#include "painter/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "b800/dialog/file_picker.h"
#include "painter/commands.h"
#include "painter/file_names.h"

namespace b800 {

painter_command read_painter_command(std::span<const char* const> args) {
    painter_command c;
    bool options = true;
    for (std::string_view arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            c.what = painter_command::action::help;
            return c;
        } else if (options && (arg == "--version" || arg == "-V")) {
            c.what = painter_command::action::version;
            return c;
        } else if (options && arg == "--no-intro") {
            c.intro = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            c.what = painter_command::action::usage_error;
            c.error = "unknown option '" + std::string(arg) + "'";
            return c;
        } else if (!c.file.empty()) {
            c.what = painter_command::action::usage_error;
            c.error = "only one FILE can be opened";
            return c;
        } else if (arg.empty() || arg.size() + (sizeof screen_extension - 1) >= xdir_path_size) {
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
    if (!c.file.empty()) {
        c.intro = false; // a page to open is what the user came for: no start screens first
    }
    return c;
}

const char* painter_usage() {
    static const std::string usage =
        "Usage: b800paint [--no-intro] [FILE]\n"
        "Paint an 80 x 25 text screen cell by cell; pages are .scn files of 4000 bytes.\n"
        "\n"
        "  FILE           open this page (a new page of that name when it does not exist;\n"
        "                 .scn is added to a name without an extension)\n"
        "  --no-intro     skip the two start screens\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n"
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
        break;
    }
    return 0;
}

} // namespace b800
