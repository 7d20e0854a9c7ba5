#pragma once
// Writing the page to a file so that nothing is lost unasked. The page is encoded in the
// format first; where the format cannot hold the page whole (a screen image of a page that is
// not 80 × 25, colours in UTF-8 text) or the file it replaces holds more rows or columns than
// the page, the user is told what would be lost and asked, with NO highlighted. The file is
// replaced only once the new one is complete.
#include <string>

#include "formats/format.h"
#include "painter/page_file.h"
#include "painter/painter_page.h"

namespace b800 {

struct page_save {
    // written_unsynced: in place, but its folder could not be put on the disk.
    enum class outcome {
        written,
        written_unsynced,
        declined,
        not_encodable,
        not_written
    } result = outcome::not_written;
    std::string message; // not_encodable: why the format cannot hold the page
};

// Writes `page` to `name` as `f` with what `kept` holds besides the cells (its SAUCE record,
// colours and font), and a SAUCE record as `use` says; `title` heads the question.
page_save save_page_file(const char* name, formats::format f, const painter_page& page,
                         const page_format& kept, formats::sauce_use use, const char* title);

} // namespace b800
