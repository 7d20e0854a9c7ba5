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
constexpr int indicator_row = pc::page_rows;
// What fits a line of the 60-column message box with a blank either side, and the question's
// own words.
constexpr char replace_question[] = " exists. Replace it?";
constexpr std::size_t replace_line = 58 - (sizeof replace_question - 1);

constexpr char save_as_prompt[] = "Do you wish to save file as new name !";
constexpr char save_as_title[] = " Save File As";

bool confirmed(const char* prompt, const char* title) {
    return messagebox(prompt, title, single_frame, yes_no) == yes;
}

// The indicator cell must not go into the file: it goes as a blank in the editor's colours,
// not in those a dialog left current.
void blank_indicator(std::uint8_t editing_attribute) {
    const scoped_restore<std::uint8_t> attribute(scr.current, editing_attribute);
    printchr(1, indicator_row, ' ');
}

// Saves the page; on failure the user is told why. True when the page was written.
bool write_page(page_files& files) {
    if (screen_save(files.selection.data()) == 1) {
        files.stored = read_page();
        return true;
    }
    report_failed_save(files.selection.data());
    return false;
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

// Asks before a save under a name that is not the page's own replaces an existing file.
bool may_write_to(const page_files& files, const char* own_name) {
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
bool save_under_new_name(page_files& files, std::uint8_t editing_attribute) {
    const std::array<char, xdir_path_size> name_before = files.selection;
    edit_name(files);
    if (!may_write_to(files, files.newfile ? nullptr : name_before.data())) {
        files.selection = name_before;
        return false;
    }
    blank_indicator(editing_attribute);
    files.newfile = false;
    return write_page(files);
}

} // namespace

bool page_modified(const page_files& files) {
    return !same_painting(read_page(), files.stored);
}

void load_page(page_files& files, std::uint8_t& fc, std::uint8_t& bc) {
    if (!confirmed("Do you wish to load file !", "Load File ")) {
        return;
    }
    const std::array<char, xdir_path_size> name_before = files.selection;
    xdir(20, 10, "*.scn", " File Open ", files.selection.data(), nullptr);
    if (files.selection[0] == '\0') {
        files.selection = name_before; // cancelled: the page keeps its name, or its lack of one
        return;
    }
    if (screen_load(files.selection.data()) != 1) {
        // The page is as it was, so it keeps its name: a save must not go to the file that
        // could not be read.
        report_failed_load(files.selection.data());
        files.selection = name_before;
        return;
    }
    files.stored = read_page();
    files.newfile = false;
    fc = 7;
    bc = 0;
    scr.current = plain_attribute;
}

void open_named_page(page_files& files, const std::string& name) {
    if (name.size() >= files.selection.size()) {
        return;
    }
    // Asked before the load, so that a failed load's DOS error is the one reported.
    const bool taken = entry_exists(name.c_str()) || dos_host_path(name.c_str()).empty();
    if (screen_load(name.c_str()) == 1) {
        files.stored = read_page();
    } else if (taken) {
        report_failed_load(name.c_str());
        return;
    }
    std::memcpy(files.selection.data(), name.c_str(), name.size() + 1);
    files.newfile = false;
}

void save_page(page_files& files) {
    if (files.newfile) {
        save_page_as(files);
        return;
    }
    const std::uint8_t editing_attribute = scr.current;
    if (!confirmed("Do you wish to save file !", " Save File ")) {
        return;
    }
    blank_indicator(editing_attribute);
    write_page(files);
}

void save_page_as(page_files& files) {
    const std::uint8_t editing_attribute = scr.current;
    if (confirmed(save_as_prompt, save_as_title)) {
        save_under_new_name(files, editing_attribute);
    }
}

bool leave_page(page_files& files) {
    const std::uint8_t editing_attribute = scr.current;
    bool saved = false;
    if (files.newfile) {
        // A new page ends at once unless it holds something that would be lost.
        if (!page_modified(files) || !confirmed(save_as_prompt, save_as_title)) {
            return true;
        }
        saved = save_under_new_name(files, editing_attribute);
    } else {
        if (!confirmed("Do you wish to save file !", " Save File ")) {
            return true;
        }
        blank_indicator(editing_attribute);
        scr.current = bright_attribute;
        saved = write_page(files);
    }
    if (!saved) {
        // The editor stays open: it goes on in the colours it had.
        scr.current = editing_attribute;
    }
    return saved;
}

} // namespace b800
