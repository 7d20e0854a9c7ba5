/*
 * Turns argv into an options value in one pass from left to right, then checks that the inputs fit
 * the mode. The `arguments` cursor hands out one argument at a time, and an option that needs a
 * value draws it from the same cursor, so the main loop never sees that value as an input. A
 * repeated single-valued option overwrites the earlier one. On failure `opts` may be partly filled
 * and should not be used.
 */
#include "conv/options.h"

#include <cstring>

#include "conv/sauce_option.h"

namespace b800::conv {

namespace {
std::optional<formats::format> format_named(const std::string& name) {
    // The lookup works on file names, so "png" is passed as ".png" and options accept the same
    // formats as extensions.
    return formats::format_of_name("." + name);
}

std::optional<formats::text_colours> colours_named(const std::string& name) {
    if (name == "plain" || name == "none") {
        return formats::text_colours::plain;
    }
    if (name == "16") {
        return formats::text_colours::sixteen;
    }
    if (name == "256") {
        return formats::text_colours::cube;
    }
    if (name == "24bit" || name == "24" || name == "direct") {
        return formats::text_colours::direct;
    }
    return std::nullopt;
}

// Takes an option's value from "--name=value" or from the next argument.
class arguments {
  public:
    arguments(int argc, char** argv) : argc_(argc), argv_(argv) {}
    bool more() const { return next_ < argc_; }
    // Does not check the bounds; call it only after more() has returned true.
    std::string take() { return argv_[next_++]; }
    // Cuts at the first '=', so "--title=a=b" gives "a=b" and "--title=" gives an empty value.
    // Without '=' the next argument is taken whatever it looks like, even one starting with '-'.
    bool value(const std::string& arg, std::string& value, std::string& error) {
        const auto equals = arg.find('=');
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
            return true;
        }
        if (!more()) {
            error = arg + " needs a value";
            return false;
        }
        value = take();
        return true;
    }

  private:
    int argc_;
    char** argv_;
    // Starts past argv[0], the program's name.
    int next_ = 1;
};

bool is(const std::string& arg, const char* short_name, const char* long_name) {
    // Without '=' find returns npos and the whole argument is the name. "--to=png" is compared as
    // "--to", and "-t=png" works as well, but "-tpng" matches nothing.
    const std::string name = arg.substr(0, arg.find('='));
    return (short_name != nullptr && name == short_name) || name == long_name;
}
} // namespace

bool parse_options(int argc, char** argv, options& opts, std::string& error) {
    arguments args(argc, argv);
    // Set by "--"; from then on each argument is an input, even one starting with '-'.
    bool only_files = false;
    while (args.more()) {
        const std::string arg = args.take();
        std::string value;
        // A lone "-" is a stream name, not an option. The empty test comes before arg[0], and an
        // empty argument counts as an input.
        if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
            opts.inputs.push_back(arg);
        } else if (arg == "--") {
            only_files = true;
        } else if (arg == "-h" || arg == "--help") {
            // Parsing continues, so a mistake later on the line is still an error despite --help.
            opts.help = true;
        } else if (arg == "-V" || arg == "--version") {
            opts.version = true;
        } else if (arg == "--bright") {
            // --bright and --blink set the same optional, so the last one wins; with neither it
            // stays empty and the input decides.
            opts.bright_backgrounds = true;
        } else if (arg == "--blink") {
            opts.bright_backgrounds = false;
        } else if (is(arg, "-o", "--output-dir")) {
            if (!args.value(arg, opts.output_dir, error)) {
                return false;
            }
        } else if (is(arg, "-t", "--to") || is(arg, "-f", "--from")) {
            if (!args.value(arg, value, error)) {
                return false;
            }
            const auto f = format_named(value);
            if (!f) {
                error = "unknown format \"" + value + "\" (scn, bin, ans, txt, png, html)";
                return false;
            }
            (is(arg, "-t", "--to") ? opts.to : opts.from) = f;
        } else if (is(arg, nullptr, "--colours") || is(arg, nullptr, "--colors")) {
            if (!args.value(arg, value, error)) {
                return false;
            }
            // An unknown name leaves the optional empty, which the next test turns into an error.
            opts.colours = colours_named(value);
            if (!opts.colours) {
                error = "--colours is plain, 16, 256 or 24bit, not \"" + value + "\"";
                return false;
            }
        } else if (is(arg, nullptr, "--cell-width")) {
            if (!args.value(arg, value, error)) {
                return false;
            }
            if (value != "8" && value != "9") {
                error = "--cell-width is 8 or 9, not \"" + value + "\"";
                return false;
            }
            opts.write.cell_width = value == "8" ? 8 : 9;
        } else if (is(arg, nullptr, "--title") || is(arg, nullptr, "--author") ||
                   is(arg, nullptr, "--group")) {
            if (!args.value(arg, value, error)) {
                return false;
            }
            // Takes the name between "--" and '='. In "--title=Logo" the '=' is at 7, so 5
            // characters from position 2 give "title". Without '=' the count is huge and substr
            // stops at the end.
            const std::string name = arg.substr(2, arg.find('=') - 2);
            std::string& field = name == "title"    ? opts.write.sauce.title
                                 : name == "author" ? opts.write.sauce.author
                                                    : opts.write.sauce.group;
            // The title has its own length limit; author and group share the other.
            if (!sauce_field_of(value,
                                name == "title" ? formats::sauce_title_length
                                                : formats::sauce_name_length,
                                field, error)) {
                // sauce_field_of does not know which option it serves, so the name is put in front
                // of its message here.
                error = "--" + name + ": " + error;
                return false;
            }
        } else {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
    }
    // Help and version need no inputs, so they leave before the checks on them.
    if (opts.help || opts.version) {
        return true;
    }
    if (opts.inputs.empty()) {
        error = "no input given (see --help)";
        return false;
    }
    // In batch use each name is an input, and any number from one up will do.
    if (!opts.batch()) {
        if (opts.inputs.size() != 2) {
            error = opts.inputs.size() == 1 ? "no output given: b800conv IN OUT"
                                            : "several inputs need -o DIR or --to FORMAT";
            return false;
        }
        // Moves OUT from the end of the list to `output`, leaving a single input for the loop in
        // main.
        opts.output = opts.inputs.back();
        opts.inputs.pop_back();
    }
    return true;
}

// The defaults stated here are set elsewhere: PNG in main, ans and the terminal's colours in
// convert. Change both together.
const char* usage_text() {
    return "Usage: b800conv [OPTION]... IN OUT\n"
           "       b800conv [OPTION]... -o DIR | --to FORMAT IN...\n"
           "Converts 80 x 25 text-mode pictures between formats, chosen by extension:\n"
           ".scn (screen image), .ans (ANSI art), .bin (binary text), .txt (UTF-8 text) in\n"
           "and out; .png and .html out. IN - reads standard input; OUT - writes UTF-8 text\n"
           "with colours to standard output.\n"
           "\n"
           "  -o, --output-dir DIR  write each IN into DIR (as --to says, PNG by default)\n"
           "  -t, --to FORMAT       write each IN beside it (or into DIR) in FORMAT\n"
           "  -f, --from FORMAT     read every IN as FORMAT (standard input: ans by default)\n"
           "      --bright          bit 7 of an attribute is a bright background\n"
           "      --blink           bit 7 of an attribute blinks (what the input says, else)\n"
           "      --cell-width 8|9  PNG: cells of 8 (640 x 400) or 9 pixels (720 x 400)\n"
           "      --colours plain|16|256|24bit\n"
           "                        UTF-8 text: no colours (a .txt file), the terminal's 16\n"
           "                        colours, the 256-colour palette's nearest to the VGA's,\n"
           "                        or the VGA's own in 24-bit colour (standard output:\n"
           "                        24bit when COLORTERM says so, else 16)\n"
           "      --title TEXT, --author TEXT, --group TEXT\n"
           "                        SAUCE fields of .ans and .bin (the title also names HTML);\n"
           "                        by default those of the input's own record\n"
           "  -h, --help            show this help\n"
           "  -V, --version         show the version\n"
           "\n"
           "Exit status: 0 when every IN was converted, 1 otherwise.\n";
}

} // namespace b800::conv
