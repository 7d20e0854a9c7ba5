#include "painter/file_commands.h"

#include <cstring>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "painter/file_commands_save_failure.h"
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
constexpr int indicator_row = 25;

bool confirmed(const char* prompt, const char* title) {
    return messagebox(prompt, title, single_frame, yes_no) == yes;
}

// The indicator cell must not go into the file.
void blank_indicator() {
    printchr(1, indicator_row, ' ');
}

// Saves the page; on failure the user is told why. True when the page was written.
bool write_page(const page_files& files) {
    if (screen_save(files.selection.data()) == 1) {
        return true;
    }
    report_failed_save(files.selection.data());
    return false;
}

// The entry holds 40 characters: a longer name (a path from the picker) is not offered for
// editing, and the entry starts empty. Esc keeps the name as it was.
void edit_name(page_files& files) {
    std::array<char, name_length + 1> entry{};
    const std::size_t length = std::strlen(files.selection.data());
    if (length <= name_length) {
        std::memcpy(entry.data(), files.selection.data(), length);
    }
    if (win_gets(10, 10, single_frame, "Please enter new file name", entry_frame, entry_interior,
                 entry.data(), name_length) == keys::enter) {
        std::memcpy(files.selection.data(), entry.data(), std::strlen(entry.data()) + 1);
    }
}

} // namespace

void load_page(page_files& files, std::uint8_t& fc, std::uint8_t& bc) {
    if (!confirmed("Do you wish to load file !", "Load File ")) {
        return;
    }
    xdir(20, 10, "*.scn", " File Open ", files.selection.data(), &files.attr);
    // A cancelled picker leaves an empty name, which no file has: the page stays.
    screen_load(files.selection.data());
    fc = 7;
    bc = 0;
    scr.current = plain_attribute;
    files.newfile = 0;
}

void save_page(page_files& files) {
    if (files.newfile == 1) {
        save_page_as(files);
        return;
    }
    if (!confirmed("Do you wish to save file !", " Save File ")) {
        return;
    }
    blank_indicator();
    write_page(files);
}

void save_page_as(page_files& files) {
    if (!confirmed("Do you wish to save file as new name !", " Save File As")) {
        return;
    }
    edit_name(files);
    blank_indicator();
    write_page(files);
    files.newfile = 0;
}

bool leave_page(page_files& files) {
    if (files.newfile == 1 || !confirmed("Do you wish to save file !", " Save File ")) {
        return true;
    }
    blank_indicator();
    const std::uint8_t editing_attribute = scr.current;
    scr.current = bright_attribute;
    if (write_page(files)) {
        return true;
    }
    // The editor stays open: it goes on in the colours it had.
    scr.current = editing_attribute;
    return false;
}

} // namespace b800
