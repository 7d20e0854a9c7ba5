#pragma once
// The file formats a picture goes out in and comes in from, chosen by a name's extension.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/picture.h"
#include "formats/read_options.h"
#include "formats/results.h"
#include "formats/sauce.h"
#include "formats/utf8_text.h"

namespace b800::formats {

enum class format { scn, bin, ans, txt, png, html, xb, adf, idf, pcb, tnd };

struct format_info {
    format id;
    const char* extension; // ".ans"
    const char* pattern;   // "*.ans", for the file picker
    const char* name;      // "ANSI art"
    bool readable;
    bool writable = true;
};

// Every format, in the order a pick list offers them.
std::span<const format_info> all_formats();
const format_info& info_of(format f);

// The format a file name's extension stands for (letters in either case; ".htm" is HTML).
std::optional<format> format_of_name(std::string_view name);

struct write_options {
    sauce_text sauce;                           // .ans, .bin; the title also names HTML
    sauce_use use_sauce = sauce_use::always;    // .ans, .bin, .xb
    bool compressed = true;                     // .xb
    int cell_width = 8;                         // .png: 8 or 9
    text_colours colours = text_colours::plain; // .txt
};

read_result read_picture(format f, std::span<const std::uint8_t> file, picture& pic,
                         const read_options& options = {});
write_result write_picture(format f, const picture& pic, const write_options& options);

} // namespace b800::formats
