#include "painter/page_file.h"

#include <optional>
#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/pc/dos.h"
#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "painter/file_commands_save_failure.h"
#include "painter/file_names.h"
#include "painter/page_picture.h"
#include "painter/screen_file.h"

namespace b800 {

namespace {

using formats::format;

constexpr std::size_t largest_picture = 16 * 1024 * 1024;

// A picture format the painter reads back, so that a page saved in it can be opened again.
bool picture_format(format f) {
    return f == format::ans || f == format::bin || f == format::txt || f == format::xb;
}

std::string size_text(std::size_t bytes) {
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string not_an_image(std::size_t bytes) {
    return "It is not a screen image: it holds " + size_text(bytes) + ", not 4000.";
}

// What the bytes of `name` are: the format its extension names (a screen image of exactly
// 4000 bytes), or for a name of no format a screen image of 4000 bytes or the picture its
// SAUCE record names. `why` says what is wrong, else stays empty.
format kind_of(const char* name, const std::vector<std::uint8_t>& bytes, std::string& why) {
    const auto named = formats::format_of_name(name);
    if (named && !formats::info_of(*named).readable) {
        why = "It is a " + std::string(formats::info_of(*named).name) +
              ", which the painter cannot read.";
        return *named;
    }
    if (bytes.size() == screen_image_size && (!named || *named == format::scn)) {
        return format::scn;
    }
    if (named) {
        if (*named == format::scn) {
            why = not_an_image(bytes.size());
        }
        return *named;
    }
    if (const auto record = formats::split_sauce(bytes).record) {
        if (record->data_type == formats::sauce_binary_text) {
            return format::bin;
        }
        if (record->data_type == formats::sauce_character &&
            record->file_type == formats::sauce_ansi) {
            return format::ans;
        }
    }
    why = not_an_image(bytes.size());
    return format::scn;
}

// Reads `name` for a load; false after telling why it could not be read.
bool read_for_load(const char* name, std::vector<std::uint8_t>& bytes) {
    bool too_large = false;
    if (read_dos_file(name, bytes, too_large)) {
        return true;
    }
    if (too_large) {
        report_unloadable(name, "It is larger than 16 MiB, far more than a page.");
    } else {
        report_failed_load(name);
    }
    return false;
}

// The 80 × 25 page a screen image of 4000 bytes holds.
page_grid screen_image_grid(const std::vector<std::uint8_t>& bytes) {
    const pc::const_cell_row cells = pc::as_cells(bytes.data(), pc::page_cells);
    return {pc::page_columns, pc::page_rows, {cells.begin(), cells.end()}};
}

// A page kept as binary text: the record's first two type fields give its width and height,
// its rows a blank column wider where the width is odd.
std::optional<page_grid> kept_binary_text(const std::vector<std::uint8_t>& bytes) {
    const formats::sauce_split split = formats::split_sauce(bytes);
    if (!split.record || split.record->data_type != formats::sauce_binary_text) {
        return std::nullopt;
    }
    const int width = split.record->tinfo[0];
    const int height = split.record->tinfo[1];
    if (!page_size_allowed(width, height)) {
        return std::nullopt;
    }
    const int file_width = width + width % 2;
    const std::size_t cells = static_cast<std::size_t>(file_width) * height;
    if (split.content.size() < cells * sizeof(cell_value)) {
        return std::nullopt;
    }
    const pc::const_cell_row rows = pc::as_cells(split.content.data(), cells);
    page_grid g{width, height, {}};
    g.cells.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 1; y <= height; ++y) {
        const auto from =
            rows.begin() + static_cast<std::ptrdiff_t>(pc::cell_index(1, y, file_width));
        g.cells.insert(g.cells.end(), from, from + width);
    }
    return g;
}

} // namespace

page_format page_format_of(formats::format kind, const formats::picture& pic) {
    return {kind, pic.sauce, pic.sauce_read, pic.sauce_comments, pic.palette, pic.font};
}

void give_kept(formats::picture& pic, const page_format& format) {
    pic.sauce = format.sauce;
    pic.sauce_read = format.sauce_read;
    pic.sauce_comments = format.sauce_comments;
    pic.palette = format.palette;
    pic.font = format.font;
}

bool read_dos_file(const char* name, std::vector<std::uint8_t>& bytes, bool& too_large) {
    too_large = false;
    dos_file* f = dos_fopen(name, "rb");
    if (f == nullptr) {
        return false;
    }
    // A terminal or another device would be read for as long as it gives bytes.
    const int device = dos_device_info(f);
    if (device < 0 || (device & dos_device_bit) != 0) {
        dos_fclose(f);
        return false;
    }
    std::uint8_t block[4096];
    for (std::size_t n; (n = dos_fread(block, 1, sizeof block, f)) > 0;) {
        if (bytes.size() + n > largest_picture) {
            too_large = true;
            break;
        }
        bytes.insert(bytes.end(), block, block + n);
    }
    const bool read = !too_large && dos_ferror(f) == 0;
    dos_fclose(f);
    return read;
}

bool load_page_file(const char* name, painter_page& page, page_format& format) {
    std::vector<std::uint8_t> bytes;
    if (!read_for_load(name, bytes)) {
        return false;
    }
    std::string why;
    const formats::format kind = kind_of(name, bytes, why);
    if (!why.empty()) {
        report_unloadable(name, why);
        return false;
    }
    if (kind == formats::format::scn) {
        page.replace(screen_image_grid(bytes));
        format = page_format{};
        return true;
    }
    formats::picture pic;
    const formats::read_result read = formats::read_picture(kind, bytes, pic);
    if (!read.ok) {
        report_unloadable(name, "It is not " + std::string(formats::info_of(kind).name) + ": " +
                                    read.message);
        return false;
    }
    set_blink(pic.bright_backgrounds ? 0 : 1);
    format = page_format_of(kind, pic);
    page.replace(grid_of(std::move(pic)));
    if (!read.message.empty()) {
        report_partial_load(name, read.message);
    }
    return true;
}

bool load_kept_page_file(const char* name, painter_page& page) {
    std::vector<std::uint8_t> bytes;
    if (!read_for_load(name, bytes)) {
        return false;
    }
    if (bytes.size() == screen_image_size) {
        page.replace(screen_image_grid(bytes));
        return true;
    }
    std::optional<page_grid> kept = kept_binary_text(bytes);
    if (!kept) {
        report_unloadable(name, not_an_image(bytes.size()));
        return false;
    }
    page.replace(std::move(*kept));
    set_blink((formats::split_sauce(bytes).record->flags & formats::sauce_ice_colours) != 0 ? 0
                                                                                            : 1);
    return true;
}

formats::format save_format_of(const char* name) {
    const auto named = formats::format_of_name(name);
    return named && picture_format(*named) ? *named : format::scn;
}

} // namespace b800
