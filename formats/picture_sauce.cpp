/*
 * Carries a SAUCE record through a picture from reading to writing. keep_sauce stores the record
 * and comment lines in the picture; end_with_sauce starts from that copy, lays the content's
 * fields over it and appends the result. It must run once the content in `file` is complete,
 * because the recorded size is the length at that moment.
 */
#include "formats/picture_sauce.h"

#include <algorithm>

namespace b800::formats {

namespace {
constexpr std::size_t most_comments = 255; // the record counts them in a byte
}

void end_with_sauce(std::vector<std::uint8_t>& file, const picture& pic, const sauce_text& text,
                    sauce_use use, const sauce_content& content) {
    const bool wanted = use == sauce_use::always ||
                        (use == sauce_use::as_needed && (pic.sauce_read || content.needed));
    if (!wanted) {
        return;
    }
    sauce_record record;
    record.font = sauce_vga_font;
    if (pic.sauce_read) {
        record = *pic.sauce_read;
        // What the TInfo numbers mean depends on the data type, so those of another type are
        // cleared before the content's own go in.
        if (record.data_type != content.data_type) {
            record.tinfo = {};
        }
    }
    // Saved first, because the next assignment replaces the whole text, date included.
    const std::string read_date = record.text.date;
    record.text = text;
    if (record.text.date.empty()) {
        record.text.date = read_date.empty() ? sauce_date_today() : read_date;
    }
    record.file_size = static_cast<std::uint32_t>(file.size());
    record.data_type = content.data_type;
    record.file_type = content.file_type;
    record.tinfo[0] = content.tinfo1.value_or(record.tinfo[0]);
    record.tinfo[1] = content.tinfo2.value_or(record.tinfo[1]);
    record.flags = static_cast<std::uint8_t>((record.flags & ~sauce_ice_colours) |
                                             (pic.bright_backgrounds ? sauce_ice_colours : 0));
    const std::size_t lines = std::min(pic.sauce_comments.size(), most_comments);
    record.comments = static_cast<std::uint8_t>(lines);
    append_sauce(file, record,
                 {pic.sauce_comments.begin(),
                  pic.sauce_comments.begin() + static_cast<std::ptrdiff_t>(lines)});
}

void keep_sauce(picture& pic, const std::optional<sauce_record>& record,
                const std::vector<std::string>& comments) {
    pic.sauce_read = record;
    pic.sauce_comments = record ? comments : std::vector<std::string>{};
    // Without a record the picture's text fields stay as they were.
    if (record) {
        pic.sauce = record->text;
    }
}

} // namespace b800::formats
