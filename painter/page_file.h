#pragma once
// A page's file as the painter opens and writes it: by its extension and what it holds. A
// screen image is exactly the 4000 bytes of the page; ANSI art, binary text and UTF-8 text are
// read as Import reads them and written back through the same export as Export, with the text
// of their SAUCE record kept. Anything else is refused with the reason, and the page stays as
// it was.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/format.h"
#include "painter/page_image.h"

namespace b800 {

// What a page file was read as.
struct page_format {
    formats::format kind = formats::format::scn;
    formats::sauce_text sauce; // the text of the file's SAUCE record, when it had one

    bool operator==(const page_format& other) const {
        return kind == other.kind && sauce.title == other.sauce.title &&
               sauce.author == other.sauce.author && sauce.group == other.sauce.group &&
               sauce.date == other.sauce.date;
    }
};

// Reads all of `name` through DOS. True when it was read; false (dos_last_error() or the
// name's entry tells why) for a file that cannot be opened or read, a device, or a pipe.
// `too_large` is set for a file past 16 MiB, far more than a page.
bool read_dos_file(const char* name, std::vector<std::uint8_t>& bytes, bool& too_large);

// Loads the page file `name` onto the page: a screen image of 4000 bytes as it is, a picture
// with bit 7 as it says. False, after a message box that says why, when the file is no page
// the painter reads; the page is then as it was. A name of no format is read by what it holds:
// a SAUCE record, or exactly 4000 bytes.
bool load_page_file(const char* name, page_format& format);

// The same for a file that must be a screen image (a kept page, whatever its name).
bool load_screen_image_file(const char* name);

// The format a page saved under `name` goes out in: a picture format the painter also reads,
// named by the extension, else a screen image.
formats::format save_format_of(const char* name);

// The top-left 80 x 25 cells of `pic` as a page, blanks in light grey on black where the
// picture is smaller.
page_image page_of_picture(const formats::picture& pic);

// What a read left out, `read_note`, and what the page leaves out of `pic`, in one note.
std::string page_load_note(const formats::picture& pic, const std::string& read_note);

// The page as it goes into a file: the indicator cell a blank in `indicator`, bit 7 as the
// bright-background switch makes it mean on the screen.
formats::picture page_picture(std::uint8_t indicator);

// Writes `pic` to `name` as `f`, replacing the file only once the new one is complete.
struct picture_write {
    // written_unsynced: in place, but its folder could not be put on the disk.
    enum class outcome {
        written,
        written_unsynced,
        not_encodable,
        not_written
    } result = outcome::not_written;
    // not_encodable: why the format cannot hold the page; written: a change the format made.
    std::string message;
};
picture_write write_picture_file(const std::string& name, formats::format f,
                                 const formats::picture& pic);

} // namespace b800
