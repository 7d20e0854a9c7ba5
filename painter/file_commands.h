#pragma once
// The page editor's file commands: load a page (F2), save it (F3), save it under a new name
// (F4), and the offer to save when the editor is left (Esc). Each first asks in a YES/NO
// message box and acts only on YES. A save that fails says so in a message box with the name
// and the reason; the page stays as it is. A save that would lose cells asks first
// (painter/page_save.h). A save under a name that is not the page's own asks
// before it replaces an existing file, and a save as a screen image asks before it replaces a
// file that is not one. A page is loaded and saved in its file's format (painter/page_file.h).
#include <array>
#include <cstdint>
#include <string>

#include "b800/dialog/file_picker.h"
#include "painter/page_file.h"
#include "painter/painter_page.h"

namespace b800 {

struct page_files {
    // The page's file name: the picker's full path, or the text typed into the new-name entry.
    std::array<char, xdir_path_size> selection{};
    bool newfile = true; // while the page has no name
    // The picture file the page was imported from or exported to last, offered by a later
    // Export; empty when there is none.
    std::array<char, xdir_path_size> picture_name{};
    // The format F3 saves the page in, with its SAUCE record, colours and font: those of the
    // file it was loaded from, or the format its name's extension names.
    page_format format;
    // Alt-N: .ans, .bin and .xb files get a SAUCE record only where the file was read with one
    // or a reader needs one to show the page right; else every one gets a record.
    bool sauce_as_needed = false;

    bool operator==(const page_files&) const = default;
};

// How a save of the page writes its SAUCE record, as Alt-N set it.
inline formats::sauce_use sauce_use_of(const page_files& files) {
    return files.sauce_as_needed ? formats::sauce_use::as_needed : formats::sauce_use::always;
}

// F2: picks a ".scn" file and loads it by its content; the page then has the picked name and
// format, and the colours are reset: `fc` 7, `bc` 0, scr.current 07h. A cancelled picker or a
// failed load keeps the page, its name and the colours as they were.
void load_page(page_files& files, painter_page& page, std::uint8_t& fc, std::uint8_t& bc);

// Opens the page `name` given at start: loaded by its extension and content when it exists,
// else a new page of that name in the format its extension names (F3 saves there, Esc asks).
// A file of that name that cannot be loaded is said so, and the page starts without a name, so
// that no save replaces what could not be read.
void open_named_page(page_files& files, painter_page& page, const std::string& name);

// F3: saves the page under its name in its format; a page without a name is saved as F4 does.
void save_page(page_files& files, painter_page& page);

// F4: lets the user edit the name (at most 40 characters; ".scn" is added to a typed name
// without an extension) and saves the page under it, in the format a new name's extension
// names (a screen image unless it names ANSI art, binary text or UTF-8 text). The dialogs leave
// scr.current as their windows set it, and the editor puts back its own colours after every
// command.
void save_page_as(page_files& files, painter_page& page);

// Esc: offers to save a page that has a name, and a modified page that has none (under a new
// name). True when the editor may end; false when the user wanted the page saved and it was
// not.
bool leave_page(page_files& files, painter_page& page);

} // namespace b800
