/*
 * Maps file names to formats and sends pictures to the matching reader or writer. One constant
 * table holds each format's extension, file picker pattern, name and abilities; name lookup walks
 * it, and the two dispatchers take their error text from it. A caller turns a name into a format
 * first, then hands that format to the read or write function. The table's flags and the
 * dispatchers' switches state the same abilities separately, so a change to one needs the other
 * changed too.
 */
#include "formats/format.h"

#include <array>
#include <cctype>

#include "formats/ansi.h"
#include "formats/binary_text.h"
#include "formats/html.h"
#include "formats/packed_art.h"
#include "formats/png.h"
#include "formats/screen_image.h"
#include "formats/xbin.h"

namespace b800::formats {

namespace {
// The last two values are readable and writable; where the last is absent, writable stays true.
// The array size is written out, so a new entry must raise it too.
constexpr std::array<format_info, 11> formats = {{
    {format::scn, ".scn", "*.scn", "screen image", true},
    {format::ans, ".ans", "*.ans", "ANSI art", true},
    {format::bin, ".bin", "*.bin", "binary text", true},
    {format::txt, ".txt", "*.txt", "UTF-8 text", true},
    {format::png, ".png", "*.png", "PNG image", false},
    {format::html, ".html", "*.html", "HTML page", false},
    {format::xb, ".xb", "*.xb", "XBin", true},
    {format::adf, ".adf", "*.adf", "Artworx", true, false},
    {format::idf, ".idf", "*.idf", "iCE Draw", true, false},
    {format::pcb, ".pcb", "*.pcb", "PCBoard", true, false},
    {format::tnd, ".tnd", "*.tnd", "TundraDraw", true, false},
}};

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // The sizes are equal here, so one index serves both texts. std::tolower needs a value in
    // unsigned char's range, hence the casts for letters above 7Fh.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
} // namespace

std::span<const format_info> all_formats() {
    return formats;
}

const format_info& info_of(format f) {
    for (const auto& info : formats) {
        if (info.id == f) {
            return info;
        }
    }
    // A value outside the table gets the first entry, so the reference is valid for any argument.
    return formats[0];
}

std::optional<format> format_of_name(std::string_view name) {
    const auto dot = name.find_last_of('.');
    const auto separator = name.find_last_of("/\\");
    // A dot before the last separator belongs to a directory: "art.v2/readme" has no extension,
    // while "art.v2/PIC.ANS" gives ".ANS".
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) {
        return std::nullopt;
    }
    const std::string_view extension = name.substr(dot);
    // The table has room for one extension per format, so the second HTML spelling is matched
    // here.
    if (same_letters(extension, ".htm")) {
        return format::html;
    }
    for (const auto& info : formats) {
        if (same_letters(extension, info.extension)) {
            return info.id;
        }
    }
    return std::nullopt;
}

read_result read_picture(format f, std::span<const std::uint8_t> file, picture& pic,
                         const read_options& options) {
    switch (f) {
    case format::scn:
        return read_screen_image(file, pic);
    case format::bin:
        return read_binary_text(file, pic, options);
    case format::ans:
        return read_ansi(file, pic, options);
    case format::txt:
        return read_utf8_text(file, pic, options);
    case format::xb:
        return read_xbin(file, pic);
    case format::adf:
        return read_artworx(file, pic);
    case format::idf:
        return read_ice_draw(file, pic);
    case format::pcb:
        return read_pcboard(file, pic, options);
    case format::tnd:
        return read_tundra(file, pic, options);
    case format::png:
    case format::html:
        break;
    }
    // Reached by the formats the table marks as not readable; `pic` is left untouched.
    return read_failed(std::string(info_of(f).name) + " cannot be read, only written");
}

write_result write_picture(format f, const picture& pic, const write_options& options) {
    switch (f) {
    case format::scn:
        return write_screen_image(pic);
    case format::bin:
        return write_binary_text(pic, options.sauce, options.use_sauce);
    case format::ans:
        return write_ansi(pic, options.sauce, options.use_sauce);
    case format::txt:
        return write_utf8_text(pic, options.colours);
    case format::png:
        return write_png(pic, options.cell_width);
    case format::xb:
        return write_xbin(pic, options.sauce, options.use_sauce, options.compressed);
    case format::html:
        return write_html(pic, options.sauce.title);
    case format::adf:
    case format::idf:
    case format::pcb:
    case format::tnd:
        break;
    }
    return {false, std::string(info_of(f).name) + " can be read, not written", {}};
}

} // namespace b800::formats
