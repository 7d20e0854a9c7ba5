/*
 * Encodes the page in memory, gathers what the save would lose, asks about it in one question and
 * only then replaces the file. A page the format cannot hold, or a question not answered with YES,
 * therefore leaves the file on the disk as it was. Losses from the encoding and from the file
 * being replaced are joined in one string, and an empty string means that nothing is asked. The
 * outcome tells apart a stop by the format, by the user and by the disk.
 */
#include "painter/page_save.h"

#include <algorithm>
#include <vector>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/window/window.h"
#include "formats/screen_image.h"
#include "painter/file_names.h"
#include "painter/page_file.h"
#include "painter/page_picture.h"
#include "painter/replace_file.h"
#include "painter/screen_file.h"

namespace b800 {

namespace {

using formats::format;

std::string size_text(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// What of the file `name` the page would not hold, or "".
std::string lost_of_file(const char* name, format f, const painter_page& page) {
    // Only a file that reads back in the format being saved is compared. When there is none, or
    // the reading fails, this check raises no question.
    if (!file_exists(name) || !formats::info_of(f).readable) {
        return "";
    }
    std::vector<std::uint8_t> bytes;
    bool too_large = false;
    formats::picture held;
    if (!read_dos_file(name, bytes, too_large) || !formats::read_picture(f, bytes, held).ok) {
        return "";
    }
    const page_grid file = grid_of(held);
    // One longer side is enough: a file of 100 x 25 is reported against a page of 80 x 50,
    // although the page has more cells.
    if (file.width <= page.width() && file.height <= page.height()) {
        return "";
    }
    return "The file holds " + size_text(file.width, file.height) + " cells, the page " +
           size_text(page.width(), page.height()) + ": the rest of the file would be lost.";
}

// True when a cell is in other colours than the light grey on black of plain text.
bool coloured(const painter_page& page) {
    const auto& cells = page.grid().cells;
    return std::any_of(cells.begin(), cells.end(),
                       [](cell_value c) { return c.attr != formats::default_attribute; });
}

bool lose_anyway(const std::string& what, const char* title) {
    const std::string question = what + "\nSave it all the same?";
    return messagebox(question.c_str(), title, single_frame, button_yes | button_no, button_no) ==
           button_yes;
}

} // namespace

page_save save_page_file(const char* name, format f, const painter_page& page,
                         const page_format& kept, formats::sauce_use use, const char* title) {
    formats::picture pic = picture_of(page);
    give_kept(pic, kept);
    std::string lost;
    std::vector<std::uint8_t> bytes;
    if (f == format::scn) {
        if (page.width() != pc::page_columns || page.height() != pc::page_rows) {
            lost = "A screen image holds 80 x 25 cells: the page's " +
                   size_text(page.width(), page.height()) + " would be cut to them.";
        }
        // The part is 80 x 25 whatever the page's size, so a smaller page goes out with blanks
        // after its cells.
        bytes = formats::write_screen_image(screen_part_of(page)).bytes;
    } else {
        formats::write_options options;
        options.sauce = kept.sauce;
        options.use_sauce = use;
        formats::write_result written = formats::write_picture(f, pic, options);
        if (!written.ok) {
            return {page_save::outcome::not_encodable, written.message};
        }
        // A write that succeeds can still bring a message; it counts as a loss to ask about.
        lost = written.message;
        if (f == format::txt && coloured(page)) {
            lost += (lost.empty() ? "" : "\n") +
                    std::string("UTF-8 text holds no colours: the page's would be lost.");
        }
        bytes = std::move(written.bytes);
    }
    if (const std::string of_file = lost_of_file(name, f, page); !of_file.empty()) {
        lost += (lost.empty() ? "" : "\n") + of_file;
    }
    if (!lost.empty() && !lose_anyway(lost, title)) {
        return {page_save::outcome::declined, ""};
    }
    // The screen image goes through a span of fixed length, so `bytes` must hold at least
    // screen_image_size bytes here.
    const replace_result written =
        f == format::scn ? save_screen_image(name, std::span<const std::uint8_t, screen_image_size>(
                                                       bytes.data(), screen_image_size))
                         : replace_file(name, bytes);
    switch (written) {
    case replace_result::failed:
        return {page_save::outcome::not_written, ""};
    case replace_result::replaced_unsynced:
        return {page_save::outcome::written_unsynced, ""};
    case replace_result::replaced:
        break;
    }
    return {page_save::outcome::written, ""};
}

} // namespace b800
