#pragma once
// The converter's command line.
#include <optional>
#include <string>
#include <vector>

#include "conv/crop_option.h"
#include "formats/format.h"

namespace b800::conv {

struct options {
    std::vector<std::string> inputs;
    std::string output;                  // one IN to OUT ("-" is standard output)
    std::string output_dir;              // -o: batch, each output in this folder
    std::optional<formats::format> to;   // --to: batch, each output beside its input
    std::optional<formats::format> from; // --from: the format of every input
    std::optional<bool> bright_backgrounds;
    std::optional<formats::text_colours> colours;
    formats::read_options read;    // --width
    std::optional<crop_area> crop; // --crop: the part of each input written
    // --title, --author, --group: given (even empty) or left as the input's record has them.
    std::optional<std::string> title;
    std::optional<std::string> author;
    std::optional<std::string> group;
    bool no_sauce = false;
    formats::write_options write;
    bool help = false;
    bool version = false;

    bool batch() const { return !output_dir.empty() || to.has_value(); }
};

// Parses argv; on a mistake returns false with `error` saying what is wrong, in a few words
// that a line naming --help follows.
bool parse_options(int argc, char** argv, options& opts, std::string& error);

// The --help text.
const char* usage_text();

} // namespace b800::conv
