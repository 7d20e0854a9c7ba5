/*
 * Moves pages to and from raw cells of two bytes each, with a SAUCE record behind them. Writing is
 * a straight copy of the page. Reading settles the row width first, then how many bytes are cells,
 * and only then copies the part of each row that fits. The caller's picture is replaced after the
 * last check, so a refused file leaves it as it was.
 */
#include "formats/binary_text.h"

#include <algorithm>
#include <string>

#include "formats/left_out.h"

namespace b800::formats {

namespace {
// The width a SAUCE record gives binary text, or an error.
bool width_of(const std::optional<sauce_record>& record, int& width, std::string& error) {
    width = page_columns;
    if (!record || record->data_type == 0) {
        return true;
    }
    if (record->data_type != sauce_binary_text) {
        error = "its SAUCE record says it is not binary text (data type " +
                std::to_string(record->data_type) + ")";
        return false;
    }
    if (record->file_type != 0) {
        // The file type holds half the width: 40 means 80 columns and 80 means 160.
        width = 2 * record->file_type;
    }
    return true;
}
} // namespace

write_result write_binary_text(const picture& pic, const sauce_text& text) {
    write_result result{true, {}, {pic.cells.begin(), pic.cells.end()}};
    sauce_record record;
    record.text = text;
    record.file_size = page_bytes;
    record.data_type = sauce_binary_text;
    record.file_type = page_columns / 2;
    record.flags = pic.bright_backgrounds ? sauce_ice_colours : 0;
    record.font = sauce_vga_font;
    append_sauce(result.bytes, record);
    return result;
}

read_result read_binary_text(std::span<const std::uint8_t> file, picture& pic) {
    const sauce_split split = split_sauce(file);
    int width = 0;
    std::string error;
    if (!width_of(split.record, width, error)) {
        return read_failed(error);
    }
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(width);
    auto content = split.content;
    // The record's size is a claim: it is used only where the file holds that much.
    if (split.record && split.record->file_size > 0 && split.record->file_size <= content.size()) {
        content = content.first(split.record->file_size);
    } else if (content.size() % row_bytes == 1 && content.back() == end_of_file) {
        content = content.first(content.size() - 1);
    }
    if (content.empty()) {
        return read_failed("it holds no cells");
    }
    if (content.size() % row_bytes != 0) {
        return read_failed(std::to_string(content.size()) + " bytes are not whole rows of " +
                           std::to_string(width) + " cells");
    }
    const std::size_t rows = content.size() / row_bytes;
    picture read{};
    if (split.record) {
        read.bright_backgrounds = (split.record->flags & sauce_ice_colours) != 0;
        read.sauce = split.record->text;
    }
    // Rows narrower than the page leave the columns to their right as zero bytes.
    const std::size_t copied = 2 * static_cast<std::size_t>(std::min(width, page_columns));
    for (std::size_t row = 0; row < std::min<std::size_t>(rows, page_rows); ++row) {
        const auto from = content.subspan(row * row_bytes, copied);
        // Each row is placed by itself, because a row in the file may be longer or shorter than
        // one on the page.
        std::copy(from.begin(), from.end(), read.cells.begin() + cell_offset(0, int(row)));
    }
    pic = read;
    return read_done(left_out_note(width, static_cast<long>(rows)));
}

} // namespace b800::formats
