#pragma once
// SAUCE, the 128-byte record that ANSI art and binary text files carry at their end (after an
// end-of-file byte 1Ah and an optional comment block) to name the piece, its author and group,
// its date, and how it is to be shown: its width, its height, and whether bit 7 of an
// attribute means a bright background ("iCE colours") instead of blink.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace b800::formats {

inline constexpr std::size_t sauce_size = 128;
inline constexpr std::uint8_t end_of_file = 0x1A;

// Data types and file types this system writes and reads.
inline constexpr std::uint8_t sauce_character = 1; // file type 1: ANSI art
inline constexpr std::uint8_t sauce_ansi = 1;
inline constexpr std::uint8_t sauce_binary_text = 5; // file type: the width / 2
// Flags: bit 0, bit 7 of an attribute is a bright background.
inline constexpr std::uint8_t sauce_ice_colours = 0x01;

// The font name of the PC's 8 × 16 text-mode font.
inline constexpr char sauce_vga_font[] = "IBM VGA";

// Lengths of the text fields; longer texts are cut when a record is written.
inline constexpr std::size_t sauce_title_length = 35;
inline constexpr std::size_t sauce_comment_length = 64; // a line of the comment block
inline constexpr std::size_t sauce_name_length = 20;    // author and group
inline constexpr std::size_t sauce_date_length = 8;     // CCYYMMDD
inline constexpr std::size_t sauce_font_length = 22;

// The fields a user fills in: code page 437 text; the date as CCYYMMDD or empty.
struct sauce_text {
    std::string title;
    std::string author;
    std::string group;
    std::string date;

    bool operator==(const sauce_text&) const = default;
};

struct sauce_record {
    sauce_text text;
    std::uint32_t file_size = 0; // bytes before the end-of-file byte
    std::uint8_t data_type = 0;
    std::uint8_t file_type = 0;
    std::array<std::uint16_t, 4> tinfo{}; // ANSI art: width, height, 0, 0
    std::uint8_t comments = 0;            // lines in the comment block before the record
    std::uint8_t flags = 0;
    std::string font; // for example "IBM VGA"

    bool operator==(const sauce_record&) const = default;
};

// The 128 bytes of `record`: "SAUCE00", text fields padded with blanks, the font with NULs,
// numbers little-endian.
std::array<std::uint8_t, sauce_size> encode_sauce(const sauce_record& record);

// Ends a file: the end-of-file byte, then the comment block of `comments` (when there are
// any: "COMNT", then each line padded with blanks or cut to 64 characters), then the record as
// it is, whose comment count should be the number of lines.
void append_sauce(std::vector<std::uint8_t>& file, const sauce_record& record,
                  const std::vector<std::string>& comments = {});

// A file split at its SAUCE record: `content` is what comes before the record and its
// comment block (an end-of-file byte left in place), `comments` the lines of the block as
// they are (64 characters each). A comment block is taken off only when the file holds all of
// it; a record is found only in a file of at least 128 bytes.
struct sauce_split {
    std::span<const std::uint8_t> content;
    std::optional<sauce_record> record;
    std::vector<std::string> comments;
};

// Whether a writer ends its file with a SAUCE record.
enum class sauce_use {
    always,
    as_needed, // when the picture was read with one, or a reader needs one to show it right
    never,
};
sauce_split split_sauce(std::span<const std::uint8_t> file);

// Today's date as SAUCE writes it (CCYYMMDD, local time).
std::string sauce_date_today();

} // namespace b800::formats
