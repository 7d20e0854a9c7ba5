#pragma once
// A page's file as the painter opens and writes it: by its extension and what it holds. A
// screen image is exactly the 4000 bytes of the page; ANSI art, binary text and UTF-8 text are
// read as Import reads them and written back through the same export as Export, with their
// SAUCE record, colours and font kept. Anything else is refused with the reason, and the page
// stays as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/format.h"
#include "painter/painter_page.h"

namespace b800 {

// What a page file was read as, and what it held besides its cells, so that a save writes
// it back: the whole SAUCE record with its comment block, and the picture's own colours and
// font (which only XBin holds of the formats the painter saves).
struct page_format {
    formats::format kind = formats::format::scn;
    formats::sauce_text sauce; // the text of the file's SAUCE record, when it had one
    std::optional<formats::sauce_record> sauce_read;
    std::vector<std::string> sauce_comments;
    std::optional<formats::text_palette> palette;
    std::optional<formats::text_font> font;

    bool operator==(const page_format&) const = default;
};

// The format `kind` a picture read from a file gives its page, with all `pic` keeps besides
// its cells.
page_format page_format_of(formats::format kind, const formats::picture& pic);

// Gives `pic` what `format` kept besides the cells.
void give_kept(formats::picture& pic, const page_format& format);

// Reads all of `name` through DOS. True when it was read; false (dos_last_error() or the
// name's entry tells why) for a file that cannot be opened or read, a device, or a pipe.
// `too_large` is set for a file past 16 MiB, far more than a page.
bool read_dos_file(const char* name, std::vector<std::uint8_t>& bytes, bool& too_large);

// Loads the page file `name` onto `page`: a screen image of 4000 bytes as it is, a picture
// with every row and column and bit 7 as it says. False, after a message box that says why,
// when the file is no page the painter reads; the page is then as it was. A name of no format
// is read by what it holds: a SAUCE record, or exactly 4000 bytes.
bool load_page_file(const char* name, painter_page& page, page_format& format);

// The same for a kept page, whatever its name: a screen image of 4000 bytes, or binary text
// with the SAUCE record that gives its size.
bool load_kept_page_file(const char* name, painter_page& page);

// The format a page saved under `name` goes out in: a picture format the painter also reads,
// named by the extension, else a screen image.
formats::format save_format_of(const char* name);

} // namespace b800
