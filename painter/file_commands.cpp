#include "painter/file_commands.h"

#include <cstring>
#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/pc/dos.h"
#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/window.h"
#include "painter/file_commands_save_failure.h"
#include "painter/file_names.h"
#include "painter/page_file.h"
#include "painter/page_save.h"
#include "painter/screen_file.h"

namespace b800 {

namespace {

constexpr unsigned char yes_no = button_yes | button_no;
constexpr int yes = button_yes;
constexpr std::uint8_t plain_attribute = 0x07;
constexpr std::uint8_t bright_attribute = 0x0F;
constexpr std::uint8_t entry_frame = 0x34;    // red on cyan
constexpr std::uint8_t entry_interior = 0x17; // light grey on blue
constexpr int name_length = 40;
constexpr char save_title[] = " Save File ";
// What fits a line of the 60-column message box with a blank either side, and the question's
// own words.
constexpr char replace_question[] = " exists. Replace it?";
constexpr std::size_t replace_line = 58 - (sizeof replace_question - 1);
constexpr char not_image_question[] = " is no screen image.\nReplace it with one?";
constexpr std::size_t not_image_line = 58 - 20;

constexpr char save_as_prompt[] = "Do you wish to save file as new name !";
constexpr char save_as_title[] = " Save File As";

bool confirmed(const char* prompt, const char* title) {
    return messagebox(prompt, title, single_frame, yes_no) == yes;
}

// Saves the page in its format, with its SAUCE text; on failure the user is told why. True
// when the page was written.
bool write_page(const page_files& files, painter_page& page) {
    const char* name = files.selection.data();
    const page_save saved = save_page_file(name, files.format.kind, page, files.format,
                                           sauce_use_of(files), save_title);
    switch (saved.result) {
    case page_save::outcome::written:
        page.mark_stored();
        return true;
    case page_save::outcome::declined:
        return false;
    case page_save::outcome::not_encodable:
        report_unsavable(name, saved.message);
        return false;
    case page_save::outcome::not_written:
        report_failed_save(name);
        return false;
    case page_save::outcome::written_unsynced:
        report_saved_unsynced(name);
        page.mark_stored();
        return true;
    }
    return false;
}

// True when a file of that name exists and is not a screen image (not 4000 bytes): no page
// was loaded from it as one, and a screen image must not replace it unasked.
bool holds_no_image(const char* name) {
    dos_find found;
    return name[0] != '\0' && dos_find_first(name, FA_RDONLY | FA_HIDDEN | FA_SYSTEM, found) == 0 &&
           found.size != screen_image_size;
}

// Asks before a screen image replaces a file that is not one; what no save may replace is
// refused before any question.
bool may_replace_with_image(const page_files& files) {
    if (refused_save_target(files.selection.data())) {
        return false;
    }
    if (files.format.kind != formats::format::scn || !holds_no_image(files.selection.data())) {
        return true;
    }
    const std::string question =
        name_for_line(files.selection.data(), not_image_line) + not_image_question;
    return confirmed(question.c_str(), save_title);
}

// The entry holds 40 characters: a longer name (a path from the picker) is not offered for
// editing, and the entry starts empty. Esc keeps the name as it was; a name typed without an
// extension is given ".scn", so that the picker lists it.
void edit_name(page_files& files) {
    std::array<char, name_length + 1> entry{};
    const std::size_t length = std::strlen(files.selection.data());
    if (length <= name_length) {
        std::memcpy(entry.data(), files.selection.data(), length);
    }
    if (win_gets(10, 10, single_frame, "Please enter new file name", entry_frame, entry_interior,
                 entry.data(), name_length) != keys::enter) {
        return;
    }
    std::string name = entry.data();
    if (!name.empty() && !has_extension(name.c_str())) {
        name += screen_extension;
    }
    std::memcpy(files.selection.data(), name.c_str(), name.size() + 1);
}

// Asks before a save under a name that is not the page's own replaces an existing file, and
// before a screen image replaces a file that is not one; what no save may replace is refused
// before any question.
bool may_write_to(const page_files& files, const char* own_name) {
    if (refused_save_target(files.selection.data())) {
        return false;
    }
    if (files.format.kind == formats::format::scn && holds_no_image(files.selection.data())) {
        return may_replace_with_image(files);
    }
    if (own_name != nullptr && same_file(own_name, files.selection.data())) {
        return true;
    }
    if (!file_exists(files.selection.data())) {
        return true;
    }
    const std::string question =
        name_for_line(files.selection.data(), replace_line) + replace_question;
    return confirmed(question.c_str(), save_as_title);
}

// The name entry and the save, once the save-as question was answered YES. True when the page
// was written; a refused replacement keeps the page's name as it was.
bool save_under_new_name(page_files& files, painter_page& page) {
    const std::array<char, xdir_path_size> name_before = files.selection;
    const page_format format_before = files.format;
    edit_name(files);
    const char* own_name = files.newfile ? nullptr : name_before.data();
    if (own_name == nullptr || !same_file(own_name, files.selection.data())) {
        // A new name: the page goes out in the format its extension names.
        files.format.kind = save_format_of(files.selection.data());
    }
    if (!may_write_to(files, own_name)) {
        files.selection = name_before;
        files.format = format_before;
        return false;
    }
    files.newfile = false;
    return write_page(files, page);
}

// The page now holds the file named in `files.selection`, read as `format`.
void took_file(page_files& files, painter_page& page, const page_format& format) {
    page.mark_stored();
    files.newfile = false;
    files.format = format;
    const bool picture = format.kind == formats::format::ans ||
                         format.kind == formats::format::bin || format.kind == formats::format::xb;
    if (picture) {
        files.picture_name = files.selection; // offered by a later Export
    }
}

} // namespace

void load_page(page_files& files, painter_page& page, std::uint8_t& fc, std::uint8_t& bc) {
    if (!confirmed("Do you wish to load file !", "Load File ")) {
        return;
    }
    const std::array<char, xdir_path_size> name_before = files.selection;
    xdir(20, 10, "*.scn", " File Open ", files.selection.data(), nullptr);
    if (files.selection[0] == '\0') {
        files.selection = name_before; // cancelled: the page keeps its name, or its lack of one
        return;
    }
    page_format format;
    if (!load_page_file(files.selection.data(), page, format)) {
        // The page is as it was, so it keeps its name: a save must not go to the file that
        // could not be read.
        files.selection = name_before;
        return;
    }
    took_file(files, page, format);
    fc = 7;
    bc = 0;
    scr.current = plain_attribute;
}

void open_named_page(page_files& files, painter_page& page, const std::string& name) {
    if (name.size() >= files.selection.size()) {
        return;
    }
    // A name DOS cannot map is loaded all the same, so that the failure says why.
    if (!entry_exists(name.c_str()) && !dos_host_path(name.c_str()).empty()) {
        std::memcpy(files.selection.data(), name.c_str(), name.size() + 1);
        files.newfile = false;
        files.format = page_format{save_format_of(name.c_str()), {}};
        return;
    }
    page_format format;
    if (!load_page_file(name.c_str(), page, format)) {
        return;
    }
    std::memcpy(files.selection.data(), name.c_str(), name.size() + 1);
    took_file(files, page, format);
}

void save_page(page_files& files, painter_page& page) {
    if (files.newfile) {
        save_page_as(files, page);
        return;
    }
    if (!confirmed("Do you wish to save file !", save_title) || !may_replace_with_image(files)) {
        return;
    }
    write_page(files, page);
}

void save_page_as(page_files& files, painter_page& page) {
    if (confirmed(save_as_prompt, save_as_title)) {
        save_under_new_name(files, page);
    }
}

bool leave_page(page_files& files, painter_page& page) {
    const std::uint8_t editing_attribute = scr.current;
    bool saved = false;
    if (files.newfile) {
        // A new page ends at once unless it holds something that would be lost.
        if (!page.modified() || !confirmed(save_as_prompt, save_as_title)) {
            return true;
        }
        saved = save_under_new_name(files, page);
    } else {
        if (!confirmed("Do you wish to save file !", save_title)) {
            return true;
        }
        if (!may_replace_with_image(files)) {
            return false;
        }
        scr.current = bright_attribute;
        saved = write_page(files, page);
    }
    if (!saved) {
        // The editor stays open: it goes on in the colours it had.
        scr.current = editing_attribute;
    }
    return saved;
}

} // namespace b800
