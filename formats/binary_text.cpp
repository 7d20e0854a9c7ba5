/*
 * Converts between a picture and its bare cells, stored row after row with no header. Since the
 * cells say nothing of their shape, the reader takes the width from the SAUCE record, the options
 * or a default, and works out the height from the number of cells. It builds a separate picture
 * and moves it into the caller's at the end, so a failed read leaves that one unchanged.
 */
#include "formats/binary_text.h"

#include <algorithm>
#include <string>

#include "formats/picture_sauce.h"

namespace b800::formats {

namespace {
// Binary text without a SAUCE record that says otherwise is 160 columns wide.
constexpr int unnamed_width = 160;
constexpr int widest = 2 * 255; // the record's file type holds half the width

// The width a SAUCE record gives binary text, or an error.
bool width_of(const std::optional<sauce_record>& record, const read_options& options, int& width,
              std::string& error) {
    // Set before the record is looked at, so it also stands when a binary text record gives no
    // width.
    width = options.width > 0 ? std::min(options.width, largest_side) : unnamed_width;
    if (!record || record->data_type == 0) {
        return true;
    }
    if (record->data_type != sauce_binary_text) {
        error = "its SAUCE record says it is not binary text (data type " +
                std::to_string(record->data_type) + ")";
        return false;
    }
    // The file type is half the width, 80 meaning 160 columns, and takes precedence over the first
    // tinfo value.
    if (record->file_type != 0) {
        width = 2 * record->file_type;
    } else if (record->tinfo[0] != 0) {
        width = record->tinfo[0];
    }
    return true;
}
} // namespace

write_result write_binary_text(const picture& pic, const sauce_text& text, sauce_use use) {
    // An odd width cannot be halved into the record's file type, and more than 510 would not fit
    // its one byte.
    if (pic.width % 2 != 0 || pic.width > widest) {
        return {false,
                "binary text is an even number of columns up to " + std::to_string(widest) +
                    " wide, not " + std::to_string(pic.width),
                {}};
    }
    // The cells' memory layout is the file format, so a change to pc::cell changes the files
    // written.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pic.cells.data());
    write_result result{true, {}, {bytes, bytes + pic.cells.size() * pc::cell_bytes}};
    const bool needed = pic.width != unnamed_width || pic.bright_backgrounds;
    end_with_sauce(result.bytes, pic, text, use,
                   {sauce_binary_text, static_cast<std::uint8_t>(pic.width / 2),
                    static_cast<std::uint16_t>(pic.width), std::nullopt, needed});
    return result;
}

read_result read_binary_text(std::span<const std::uint8_t> file, picture& pic,
                             const read_options& options) {
    const sauce_split split = split_sauce(file);
    int width = 0;
    std::string error;
    if (!width_of(split.record, options, width, error)) {
        return read_failed(error);
    }
    auto content = split.content;
    // The record's size is a claim: it is used only where the file holds that much.
    if (split.record && split.record->file_size > 0 && split.record->file_size <= content.size()) {
        content = content.first(split.record->file_size);
    } else if (content.size() % 2 == 1 && content.back() == end_of_file) {
        // Only an odd size shows that a closing 1Ah is a mark; in an even-sized file it could be
        // the last cell's attribute and is kept.
        content = content.first(content.size() - 1);
    }
    // Checked after trimming, so a file holding nothing but 1Ah ends here too.
    if (content.empty()) {
        return read_failed("it holds no cells");
    }
    if (content.size() % pc::cell_bytes != 0) {
        return read_failed(std::to_string(content.size()) + " bytes are not whole cells");
    }
    const std::size_t cells = content.size() / pc::cell_bytes;
    const std::size_t row_cells = static_cast<std::size_t>(width);
    // Rounds up so a partial last row is kept: 170 cells at 160 columns give (170 + 159) / 160 = 2
    // rows.
    const std::size_t rows = (cells + row_cells - 1) / row_cells;
    // Must come before the cells are allocated, as the size follows from the file.
    if (rows > largest_side || rows * row_cells > largest_cells) {
        return read_failed("at " + std::to_string(width) + " columns it is " +
                           std::to_string(rows) + " rows high, more than a picture holds");
    }
    picture read;
    read.width = width;
    read.height = static_cast<int>(rows);
    // Fills the whole rectangle first, since the file may end mid-row; in the case of 170 cells,
    // the last 150 of 320 stay character 0, attribute 0.
    read.cells.assign(rows * row_cells, pc::cell{0, 0});
    std::copy(content.begin(), content.end(), reinterpret_cast<std::uint8_t*>(read.cells.data()));
    if (split.record) {
        read.bright_backgrounds = (split.record->flags & sauce_ice_colours) != 0;
    }
    keep_sauce(read, split.record, split.comments);
    pic = std::move(read);
    return read_done();
}

} // namespace b800::formats
