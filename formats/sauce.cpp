/*
 * Converts SAUCE records between their 128 bytes and sauce_record, and adds them to or splits them
 * from a file. Both directions share one table of field offsets, so a changed offset moves reading
 * and writing together. append_sauce lays down 1Ah, the comment block and the record; split_sauce
 * works backwards from the end of the file, since only the record tells how long the block before
 * it is.
 */
#include "formats/sauce.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace b800::formats {

namespace {
// Written whole as the first seven bytes, but only the first five are compared when reading.
constexpr char sauce_id[] = "SAUCE00";
constexpr char comment_id[] = "COMNT";
constexpr std::size_t id_length = 5; // "SAUCE", "COMNT"
constexpr std::size_t comment_line = sauce_comment_length;

// Field offsets within the record.
constexpr std::size_t at_title = 7;
constexpr std::size_t at_author = 42;
constexpr std::size_t at_group = 62;
constexpr std::size_t at_date = 82;
constexpr std::size_t at_file_size = 90;
constexpr std::size_t at_data_type = 94;
constexpr std::size_t at_file_type = 95;
constexpr std::size_t at_tinfo = 96;
constexpr std::size_t at_comments = 104;
constexpr std::size_t at_flags = 105;
constexpr std::size_t at_font = 106;

using record_bytes = std::array<std::uint8_t, sauce_size>;

// Cuts text longer than the field and fills the rest with `fill`, so exactly `length` bytes are
// written and the neighbouring fields stay untouched.
void put_text(record_bytes& bytes, std::size_t at, std::size_t length, const std::string& text,
              std::uint8_t fill) {
    for (std::size_t i = 0; i < length; ++i) {
        bytes[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : fill;
    }
}

// Lowest byte first, whatever the machine's own byte order: 300 (012Ch) in two bytes becomes 2Ch
// 01h.
void put_number(record_bytes& bytes, std::size_t at, std::size_t length, std::uint32_t value) {
    for (std::size_t i = 0; i < length; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A text field without the blanks or NULs that fill it.
std::string get_text(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t length) {
    std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    // The length 2 is needed: without it the string would end at the NUL and only blanks would be
    // trimmed. Blanks inside the text stay, and a field of nothing but fill becomes empty.
    const auto end = text.find_last_not_of(std::string(" \0", 2));
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::uint32_t get_number(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    // Runs from the last byte to the first, so 2Ch 01h gives 1, then 1 * 256 + 44 = 300. Counting
    // down inside the condition keeps the unsigned index from wrapping below 0.
    for (std::size_t i = length; i-- > 0;) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

bool starts_with(std::span<const std::uint8_t> bytes, const char* id, std::size_t length) {
    return bytes.size() >= length && std::equal(id, id + length, bytes.begin());
}

// `bytes` must hold a full record, because the fields are read without length checks; split_sauce
// passes exactly 128 bytes.
sauce_record decode_sauce(std::span<const std::uint8_t> bytes) {
    sauce_record record;
    record.text.title = get_text(bytes, at_title, sauce_title_length);
    record.text.author = get_text(bytes, at_author, sauce_name_length);
    record.text.group = get_text(bytes, at_group, sauce_name_length);
    record.text.date = get_text(bytes, at_date, sauce_date_length);
    record.file_size = get_number(bytes, at_file_size, 4);
    record.data_type = bytes[at_data_type];
    record.file_type = bytes[at_file_type];
    for (std::size_t i = 0; i < record.tinfo.size(); ++i) {
        record.tinfo[i] = static_cast<std::uint16_t>(get_number(bytes, at_tinfo + 2 * i, 2));
    }
    record.comments = bytes[at_comments];
    record.flags = bytes[at_flags];
    record.font = get_text(bytes, at_font, sauce_font_length);
    return record;
}
} // namespace

std::array<std::uint8_t, sauce_size> encode_sauce(const sauce_record& record) {
    record_bytes bytes{};
    // The id fills everything before the title, so its length is the title's offset, 7.
    put_text(bytes, 0, at_title, sauce_id, 0);
    put_text(bytes, at_title, sauce_title_length, record.text.title, ' ');
    put_text(bytes, at_author, sauce_name_length, record.text.author, ' ');
    put_text(bytes, at_group, sauce_name_length, record.text.group, ' ');
    put_text(bytes, at_date, sauce_date_length, record.text.date, ' ');
    put_number(bytes, at_file_size, 4, record.file_size);
    bytes[at_data_type] = record.data_type;
    bytes[at_file_type] = record.file_type;
    for (std::size_t i = 0; i < record.tinfo.size(); ++i) {
        put_number(bytes, at_tinfo + 2 * i, 2, record.tinfo[i]);
    }
    bytes[at_comments] = record.comments;
    bytes[at_flags] = record.flags;
    put_text(bytes, at_font, sauce_font_length, record.font, 0);
    return bytes;
}

void append_sauce(std::vector<std::uint8_t>& file, const sauce_record& record,
                  const std::vector<std::string>& comments) {
    file.push_back(end_of_file);
    if (!comments.empty()) {
        file.insert(file.end(), comment_id, comment_id + id_length);
        for (const std::string& comment : comments) {
            // Cut first, then padded, so that every line takes exactly 64 bytes. split_sauce finds
            // the start of the block by multiplying the line count by that length.
            std::string line = comment.substr(0, comment_line);
            line.resize(comment_line, ' ');
            file.insert(file.end(), line.begin(), line.end());
        }
    }
    const auto bytes = encode_sauce(record);
    file.insert(file.end(), bytes.begin(), bytes.end());
}

sauce_split split_sauce(std::span<const std::uint8_t> file) {
    if (file.size() < sauce_size) {
        return {file, std::nullopt};
    }
    // The record is looked for only in the last 128 bytes; anything after it would hide it.
    const std::size_t at = file.size() - sauce_size;
    const auto bytes = file.subspan(at);
    if (!starts_with(bytes, sauce_id, id_length)) {
        return {file, std::nullopt};
    }
    // The content provisionally ends at the record. If no complete comment block is found, it
    // stays so and `comments` stays empty, though the record keeps its count.
    sauce_split split{file.first(at), decode_sauce(bytes)};
    // The comment count is the file's claim: the block is taken off only if it is all there.
    const std::size_t block = id_length + comment_line * split.record->comments;
    // `block <= at` must come before the subtraction, which would otherwise wrap around. Two lines
    // make a block of 5 + 2 * 64 = 133 bytes, so at least 133 bytes must precede the record and
    // start with the id there.
    if (split.record->comments > 0 && block <= at &&
        starts_with(file.subspan(at - block), comment_id, id_length)) {
        split.content = file.first(at - block);
        for (std::size_t line = 0; line < split.record->comments; ++line) {
            const auto text =
                file.subspan(at - block + id_length + line * comment_line, comment_line);
            split.comments.emplace_back(text.begin(), text.end());
        }
    }
    return split;
}

std::string sauce_date_today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // Larger than the eight digits need, since the widths in the format are minimums and an int
    // may print longer.
    char date[40];
    std::snprintf(date, sizeof date, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return date;
}

} // namespace b800::formats
