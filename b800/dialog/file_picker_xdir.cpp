#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/file_picker.h"
#include "b800/dialog/file_picker_listing_internal.h"
#include "b800/dialog/messagebox.h"
#include "b800/pc/dos.h"
#include "b800/pc/heap.h"
#include "b800/screen/screen.h"
#include "b800/window/scoped_window.h"
#include "b800/window/window.h"

namespace b800 {

namespace {

constexpr int picker_columns = 30;
constexpr int picker_rows = 10;
constexpr std::uint8_t picker_frame = 0x1F;     // bright white on blue
constexpr std::uint8_t picker_interior = 0x0E;  // yellow on black
constexpr std::uint8_t picker_highlight = 0x1E; // yellow on blue
// The directory to go back to may be deeper than a path the caller's buffer takes.
constexpr std::size_t remembered_size = 4096;

// The default drive and its current directory, put back when the dialog ends, however it
// ends.
class saved_place {
  public:
    saved_place() : drive_(dos_get_drive()), path_(pc::heap_bytes_alloc(remembered_size)) {
        if (path_ == nullptr) {
            return;
        }
        // "C:\" and the directory below the root, so that the change goes to this drive.
        char* text = reinterpret_cast<char*>(path_.get());
        text[0] = static_cast<char>('A' + drive_);
        text[1] = ':';
        text[2] = '\\';
        known_ = dos_get_cwd(drive_ + 1, text + 3, remembered_size - 3) == 0;
    }
    // A directory that could not be remembered is not replaced by another one.
    ~saved_place() {
        dos_set_drive(drive_);
        if (remembered()) {
            dos_chdir(reinterpret_cast<const char*>(path_.get()));
        }
    }
    saved_place(const saved_place&) = delete;
    saved_place& operator=(const saved_place&) = delete;

    bool obtained() const { return path_ != nullptr; } // memory for the path was to be had
    bool remembered() const { return obtained() && known_; }

  private:
    int drive_;
    bool known_ = false;
    pc::heap_bytes path_;
};

void tell(const char* text, const char* title) {
    messagebox(text, title, single_frame, button_ok);
}

// Enters the subdirectory `name` of the current directory, or tells why not and stays. A
// folder already passed through on the way down (a link pointing back up) is not entered
// again, so a loop of links cannot lead on without end. The "./" keeps a name such as "c:x"
// from being read as a drive.
void enter_directory(const char* name, const char* title) {
    std::array<char, detail::host_name_size + 2> path{'.', '/'}; // the rest is zero
    std::memcpy(path.data() + 2, name, std::min(std::strlen(name), detail::host_name_size - 1));
    const bool up_or_here = std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
    if (!up_or_here && dos_folder_on_current_path(path.data())) {
        tell("This folder is already on the current path.", title);
        return;
    }
    if (dos_chdir(path.data()) != 0) {
        tell("The folder cannot be opened.", title);
    }
}

// The host path of `name` in the current directory, into `fname`; false when it does not fit.
bool build_path(const char* name, char* fname) {
    std::string path = dos_host_path("");
    if (path.empty()) {
        return false;
    }
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    if (path.size() >= xdir_path_size) {
        return false;
    }
    std::memcpy(fname, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

int xdir(int x, int y, const char* filespec, const char* title, char* fname, char* attr) {
    scr.inverse = picker_highlight;
    fname[0] = '\0';
    saved_place place;
    if (!place.obtained()) {
        return 0;
    }
    if (!place.remembered()) {
        tell("The current folder cannot be read.", title);
        return 0;
    }
    const scoped_window window(win_make(x, y, picker_columns, picker_rows, single_frame, title,
                                        picker_frame, picker_interior));
    if (!window.is_open()) {
        return 0;
    }
    detail::dir_choice choice;
    while (detail::choose_dir_entry(filespec, choice)) {
        switch (choice.kind) {
        case detail::entry_kind::directory:
            enter_directory(choice.host_name.data(), title);
            break;
        case detail::entry_kind::drive:
            dos_set_drive(choice.drive);
            break;
        case detail::entry_kind::file:
            if (attr != nullptr) {
                *attr = static_cast<char>(choice.attrib);
            }
            if (!build_path(choice.host_name.data(), fname)) {
                tell("The file's path is too long.", title);
                return 0;
            }
            return 1;
        }
    }
    return 0;
}

} // namespace b800
