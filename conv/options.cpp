/*
 * Turns argv into an `options` value or into one error text. parse_options walks the arguments
 * once, putting file names into `inputs` and handing the rest to apply_option, which finds a row
 * of option_table and calls its `apply` with the value. The `arguments` cursor is shared by both,
 * so a value taken from the next argument is not seen again as a file or an option. Once the walk
 * is over, check_files splits the names into input and output, as it needs to know whether any
 * option asked for a batch. A failure can leave `opts` partly filled.
 */
#include "conv/options.h"

#include <cstddef>

#include "conv/sauce_option.h"

namespace b800::conv {

namespace {
// format_of_name judges a file name by its extension, so "png" is passed as ".png" and the names
// of formats need no table of their own.
std::optional<formats::format> format_named(const std::string& name) {
    return formats::format_of_name("." + name);
}

// The match is exact and case counts; an unlisted name gives nullopt, which colours_value turns
// into the error.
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
    // take() does not check the end itself, so more() must have been true just before it.
    bool more() const { return next_ < argc_; }
    std::string take() { return argv_[next_++]; }
    bool value(const std::string& arg, std::string& value, std::string& error) {
        // Splits at the first '=', so "--title=a=b" gives "a=b" and "--title=" gives an empty
        // value without touching the next argument.
        const auto equals = arg.find('=');
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
            return true;
        }
        if (!more()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: in "--title --help" the title is
        // "--help" and no help is asked for.
        value = take();
        return true;
    }

  private:
    int argc_;
    char** argv_;
    // argv[0] is the program's name, so the walk starts after it.
    int next_ = 1;
};

// A SAUCE text field from an option's value; the error names the option.
bool sauce_value(const char* option, const std::string& value, std::size_t length,
                 std::optional<std::string>& field, std::string& error) {
    std::string text;
    if (!sauce_field_of(value, length, text, error)) {
        error = std::string(option) + ": " + error;
        return false;
    }
    // Set even when `text` is empty: a field holding "" clears the one in the input's record,
    // while an unset field keeps it.
    field = text;
    return true;
}

bool width_value(const std::string& value, options& opts, std::string& error) {
    int width = 0;
    for (const char c : value) {
        // Anything but a digit, or a digit after the number has passed the largest side, gives
        // largest_side + 1. That value then sticks, since it fails the `<=` test itself: "12x4"
        // goes 1, 12, too large, too large. The cap also keeps width * 10 from overflowing on a
        // long row of digits.
        width = c >= '0' && c <= '9' && width <= formats::largest_side ? width * 10 + (c - '0')
                                                                       : formats::largest_side + 1;
    }
    if (value.empty() || width < 1 || width > formats::largest_side) {
        error = "--width is a number of columns from 1 to 65535, not \"" + value + "\"";
        return false;
    }
    opts.read.width = width;
    return true;
}

// Shared by --to and --from, which pass their own field of `options`. It takes the names of
// input-only formats for both.
bool format_value(const std::string& value, std::optional<formats::format>& format,
                  std::string& error) {
    format = format_named(value);
    if (!format) {
        error = "unknown format \"" + value +
                "\" (scn, ans, bin, xb, txt, png, html; adf, idf, "
                "pcb, tnd in)";
        return false;
    }
    return true;
}

bool colours_value(const std::string& value, options& opts, std::string& error) {
    opts.colours = colours_named(value);
    if (!opts.colours) {
        error = "--colours is plain, 16, 256 or 24bit, not \"" + value + "\"";
        return false;
    }
    return true;
}

// One option of the command line. A flag is given alone; an option with a value takes it as
// "--name=value" (or "-n=value") or from the next argument. `apply` stores what the option
// says (a flag's value is empty); false with `error` when the value is wrong.
struct option_row {
    const char* short_name; // nullptr: none
    const char* long_name;
    bool takes_value;
    bool (*apply)(const std::string& value, options& opts, std::string& error);
};

// Lambdas without captures convert to plain function pointers, so whatever an option changes must
// be reached through the `options` it is handed. An option given twice is applied twice, so the
// later value wins, as it does between --bright and --blink.
constexpr option_row option_table[] = {
    {"-h", "--help", false,
     [](const std::string&, options& o, std::string&) {
         o.help = true;
         return true;
     }},
    {"-V", "--version", false,
     [](const std::string&, options& o, std::string&) {
         o.version = true;
         return true;
     }},
    {nullptr, "--bright", false,
     [](const std::string&, options& o, std::string&) {
         o.bright_backgrounds = true;
         return true;
     }},
    {nullptr, "--blink", false,
     [](const std::string&, options& o, std::string&) {
         // Not the same as leaving the field unset: false overrides what the input says about bit
         // 7, unset lets the input decide.
         o.bright_backgrounds = false;
         return true;
     }},
    {"-o", "--output-dir", true,
     [](const std::string& v, options& o, std::string&) {
         o.output_dir = v;
         return true;
     }},
    {"-t", "--to", true,
     [](const std::string& v, options& o, std::string& e) { return format_value(v, o.to, e); }},
    {"-f", "--from", true,
     [](const std::string& v, options& o, std::string& e) { return format_value(v, o.from, e); }},
    {nullptr, "--colours", true, colours_value},
    {nullptr, "--colors", true, colours_value},
    {nullptr, "--cell-width", true,
     [](const std::string& v, options& o, std::string& e) {
         // Compared as text, so "08" or "9 " is refused and the conversion below has just two
         // cases.
         if (v != "8" && v != "9") {
             e = "--cell-width is 8 or 9, not \"" + v + "\"";
             return false;
         }
         o.write.cell_width = v == "8" ? 8 : 9;
         return true;
     }},
    {nullptr, "--title", true,
     [](const std::string& v, options& o, std::string& e) {
         return sauce_value("--title", v, formats::sauce_title_length, o.title, e);
     }},
    {nullptr, "--author", true,
     [](const std::string& v, options& o, std::string& e) {
         return sauce_value("--author", v, formats::sauce_name_length, o.author, e);
     }},
    {nullptr, "--group", true,
     [](const std::string& v, options& o, std::string& e) {
         return sauce_value("--group", v, formats::sauce_name_length, o.group, e);
     }},
    {nullptr, "--no-sauce", false,
     [](const std::string&, options& o, std::string&) {
         o.no_sauce = true;
         return true;
     }},
    {"-w", "--width", true, width_value},
    {nullptr, "--crop", true,
     [](const std::string& v, options& o, std::string& e) {
         // `o.crop` may hold no area yet, so the text is read into a local one, stored once it
         // proves right.
         crop_area area;
         if (!crop_of(v, area, e)) {
             return false;
         }
         o.crop = area;
         return true;
     }},
};

// The row `arg` names: a flag by its whole text, an option with a value by the text before
// any '='.
const option_row* row_for(const std::string& arg) {
    for (const option_row& row : option_table) {
        // A flag is not cut at '=', so "--help=x" matches no row and is reported as unknown.
        // "--width=80" is cut to "--width" and found; "-w80" has no '=' and is not.
        const std::string name = row.takes_value ? arg.substr(0, arg.find('=')) : arg;
        if ((row.short_name != nullptr && name == row.short_name) || name == row.long_name) {
            return &row;
        }
    }
    return nullptr;
}

bool apply_option(const std::string& arg, arguments& args, options& opts, std::string& error) {
    const option_row* row = row_for(arg);
    if (row == nullptr) {
        error = "unknown option '" + arg + "'";
        return false;
    }
    std::string value;
    if (row->takes_value && !args.value(arg, value, error)) {
        return false;
    }
    // For a flag `value` is still empty here, and its `apply` ignores it.
    return row->apply(value, opts, error);
}

// One IN and OUT, or in a batch any number of inputs.
bool check_files(options& opts, std::string& error) {
    if (opts.inputs.empty()) {
        error = "no input given";
        return false;
    }
    // A batch derives its output names, so all names stay inputs. Otherwise exactly two are
    // needed: "a.ans b.png" leaves a.ans in `inputs` and moves b.png to `output`.
    if (!opts.batch()) {
        if (opts.inputs.size() != 2) {
            error = opts.inputs.size() == 1 ? "no output given: b800conv IN OUT"
                                            : "several inputs need -o DIR or --to FORMAT";
            return false;
        }
        opts.output = opts.inputs.back();
        opts.inputs.pop_back();
    }
    return true;
}

} // namespace

bool parse_options(int argc, char** argv, options& opts, std::string& error) {
    arguments args(argc, argv);
    bool only_files = false;
    while (args.more()) {
        const std::string arg = args.take();
        // A lone "-" is a file name, standing for standard input or output. The empty test must
        // come before arg[0] is looked at as an option's dash.
        if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
            opts.inputs.push_back(arg);
        } else if (arg == "--") {
            // The first "--" is dropped; from then on even "-x.ans" or a second "--" is a file
            // name.
            only_files = true;
        } else if (!apply_option(arg, args, opts, error)) {
            return false;
        }
    }
    // Help and version need no files, so the names are then neither checked nor split and `output`
    // stays empty. A wrong option has already failed above, even beside --help.
    return opts.help || opts.version || check_files(opts, error);
}

// One string literal, so the pointer stays valid for the whole run and is not to be freed.
const char* usage_text() {
    return "Usage: b800conv [OPTION]... IN OUT\n"
           "       b800conv [OPTION]... -o DIR | --to FORMAT IN...\n"
           "Converts text-mode pictures of any size between formats, chosen by extension:\n"
           ".scn (screen image, 80 x 25), .ans (ANSI art), .bin (binary text), .xb (XBin),\n"
           ".txt (UTF-8 text) in and out; .adf (Artworx), .idf (iCE Draw), .pcb (PCBoard),\n"
           ".tnd (TundraDraw) in; .png and .html out. IN - reads standard input; OUT -\n"
           "writes UTF-8 text with colours to standard output.\n"
           "\n"
           "  -o, --output-dir DIR  write each IN into DIR (as --to says, PNG by default)\n"
           "  -t, --to FORMAT       write each IN beside it (or into DIR) in FORMAT\n"
           "  -f, --from FORMAT     read every IN as FORMAT (standard input: by its SAUCE\n"
           "                        record or a size of 4000 bytes, else --from is needed)\n"
           "  -w, --width N         the width of ANSI art, binary text or UTF-8 text that\n"
           "                        has no SAUCE record naming one (ANSI art: 80, binary\n"
           "                        text: 160, text: its longest row)\n"
           "      --crop COLSxROWS+X+Y\n"
           "                        write only the COLS x ROWS cells from column X, row Y\n"
           "                        (0 is the first); cells past the picture are blanks\n"
           "      --bright          bit 7 of an attribute is a bright background\n"
           "      --blink           bit 7 of an attribute blinks (what the input says, else)\n"
           "      --cell-width 8|9  PNG: cells of 8 (640 x 400 for 80 x 25) or 9 pixels\n"
           "      --colours plain|16|256|24bit\n"
           "                        UTF-8 text: no colours (a .txt file), the terminal's 16\n"
           "                        colours, the 256-colour palette's nearest to the VGA's,\n"
           "                        or the VGA's own in 24-bit colour (standard output: on\n"
           "                        a terminal 24bit when COLORTERM says so, else 16; plain\n"
           "                        when it is no terminal or NO_COLOR is set)\n"
           "      --title TEXT, --author TEXT, --group TEXT\n"
           "                        SAUCE fields of .ans, .bin, .xb (the title also names\n"
           "                        HTML); by default those of the input's own record; \"\"\n"
           "                        clears one\n"
           "      --no-sauce        write .ans, .bin, .xb without a SAUCE record (by default\n"
           "                        one is written when the input had one, a field is given,\n"
           "                        or the file needs one: another width, iCE colours)\n"
           "  -h, --help            show this help\n"
           "  -V, --version         show the version\n"
           "\n"
           "Exit status: 0 when every IN was converted, 1 otherwise, 2 for a wrong command\n"
           "line.\n";
}

} // namespace b800::conv
