#include "painter/page_file.h"

#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/pc/dos.h"
#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "painter/file_commands_save_failure.h"
#include "painter/file_names.h"
#include "painter/page_image.h"
#include "painter/replace_file.h"
#include "painter/screen_file.h"

namespace b800 {

namespace {

using formats::format;

constexpr std::size_t largest_picture = 16 * 1024 * 1024;

// A picture format the painter reads back, so that a page saved in it can be opened again.
bool picture_format(format f) {
    return f == format::ans || f == format::bin || f == format::txt;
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

} // namespace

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

bool load_page_file(const char* name, page_format& format) {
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
        page_image cells;
        std::copy(bytes.begin(), bytes.end(), cells.begin());
        write_page(cells);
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
    write_page(page_of_picture(pic));
    set_blink(pic.bright_backgrounds ? 0 : 1);
    format = page_format{kind, pic.sauce};
    if (const std::string note = page_load_note(pic, read.message); !note.empty()) {
        report_partial_load(name, note);
    }
    return true;
}

bool load_screen_image_file(const char* name) {
    std::vector<std::uint8_t> bytes;
    if (!read_for_load(name, bytes)) {
        return false;
    }
    if (bytes.size() != screen_image_size) {
        report_unloadable(name, not_an_image(bytes.size()));
        return false;
    }
    page_image cells;
    std::copy(bytes.begin(), bytes.end(), cells.begin());
    write_page(cells);
    return true;
}

formats::format save_format_of(const char* name) {
    const auto named = formats::format_of_name(name);
    return named && picture_format(*named) ? *named : format::scn;
}

page_image page_of_picture(const formats::picture& pic) {
    page_image page;
    const pc::cell_row cells = pc::as_cells(page);
    for (int row = 0; row < page_rows; ++row) {
        for (int col = 0; col < page_columns; ++col) {
            cells[pc::cell_index(col + 1, row + 1)] =
                col < pic.width && row < pic.height ? pic.at(col, row) : formats::blank_cell;
        }
    }
    return page;
}

std::string page_load_note(const formats::picture& pic, const std::string& read_note) {
    std::string size;
    if (pic.width > page_columns) {
        size = std::to_string(pic.width) + " columns wide";
    }
    if (pic.height > page_rows) {
        size += (size.empty() ? "" : " and ") + std::to_string(pic.height) + " rows high";
    }
    if (size.empty()) {
        return read_note;
    }
    return read_note + (read_note.empty() ? "" : "; ") + "the picture is " + size +
           "; only the first " + std::to_string(page_columns) + " columns of the first " +
           std::to_string(page_rows) + " rows are on the page";
}

formats::picture page_picture(std::uint8_t indicator) {
    formats::picture pic;
    const page_image page = read_page();
    const pc::const_cell_row cells = pc::as_cells(page);
    pic.cells.assign(cells.begin(), cells.end());
    pic.cells[indicator_cell] = {' ', indicator};
    pic.bright_backgrounds = what_blink() == 0;
    return pic;
}

picture_write write_picture_file(const std::string& name, formats::format f,
                                 const formats::picture& pic) {
    formats::write_options options;
    options.sauce = pic.sauce;
    if (options.sauce.date.empty()) {
        options.sauce.date = formats::sauce_date_today();
    }
    const formats::write_result written = formats::write_picture(f, pic, options);
    if (!written.ok) {
        return {picture_write::outcome::not_encodable, written.message};
    }
    switch (replace_file(name, written.bytes)) {
    case replace_result::failed:
        return {picture_write::outcome::not_written, ""};
    case replace_result::replaced_unsynced:
        return {picture_write::outcome::written_unsynced, written.message};
    case replace_result::replaced:
        break;
    }
    return {picture_write::outcome::written, written.message};
}

} // namespace b800
