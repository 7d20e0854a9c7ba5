#pragma once
// The SAUCE record a writer ends a picture's file with: the one the picture was read with,
// changed only where the picture's content decides (its size, width, height and iCE colours).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/picture.h"
#include "formats/sauce.h"

namespace b800::formats {

// What a writer's record says of the content.
struct sauce_content {
    std::uint8_t data_type;
    std::uint8_t file_type;
    std::optional<std::uint16_t> tinfo1; // nothing: as the read record has it, else 0
    std::optional<std::uint16_t> tinfo2;
    bool needed; // a reader shows the file wrongly without a record
};

// Ends `file` with a record when `use` asks for one (as_needed: when the picture was read
// with one or `content` needs one). The record is the one the picture was read with, else a
// new one naming the VGA font; its text is `text`, whose empty date is the read record's date,
// else today's. Kept from the read record: the comment block, the flags other than iCE
// colours, the font name and, for the same data type, TInfo3 and TInfo4.
void end_with_sauce(std::vector<std::uint8_t>& file, const picture& pic, const sauce_text& text,
                    sauce_use use, const sauce_content& content);

// Puts what a file's SAUCE record says about the piece into `pic`: its text, the whole record
// and its comment block.
void keep_sauce(picture& pic, const std::optional<sauce_record>& record,
                const std::vector<std::string>& comments);

} // namespace b800::formats
