#include "painter/recovery.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/pc/dos.h"
#include "b800/pc/last_write.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "formats/sauce.h"
#include "painter/file_names.h"
#include "painter/page_file.h"

namespace b800 {

namespace {

constexpr char kept_suffix[] = ".save";
constexpr std::size_t shown_name = 58;

// What keep_page_now() reads; written only while `armed` is 0.
struct watched_page {
    const page_files* files = nullptr;
    const painter_page* page = nullptr;
    // What is written for a page that is not 80 × 25: its cells, then the end-of-file byte and
    // the SAUCE record of binary text, made ready before each key so that keeping the page
    // only copies its cells.
    std::vector<std::uint8_t> kept;
    int kept_width = 0;
    int kept_height = 0;
    bool kept_bright = false;
    volatile std::sig_atomic_t kept_ready = 0; // `kept` matches the page's size
    pc::last_write_target target;
    std::array<char, xdir_path_size> name{};
    std::optional<bool> newfile; // of the page last prepared; none before the first
    volatile std::sig_atomic_t armed = 0;
};

watched_page& watched() {
    static watched_page w;
    return w;
}

std::string state_entry_name() {
    return "page-" + std::to_string(::getpid()) + ".scn" + kept_suffix;
}

// The temporary folders a page goes to when neither its own folder nor the state folder takes
// it: $TMPDIR, then /tmp.
std::vector<std::string> temporary_folders() {
    std::vector<std::string> folders;
    if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && tmpdir[0] == '/') {
        folders.emplace_back(tmpdir);
    }
    if (folders.empty() || folders.front() != "/tmp") {
        folders.emplace_back("/tmp");
    }
    return folders;
}

// Where the page goes, in order: beside its file (for a page with a name DOS can map), the
// state folder, then a file of a unique name in a temporary folder.
void prepare(watched_page& w) {
    pc::prepare_last_write(w.target, "b800paint: the changed page");
    const pc::state_folder_status found = pc::find_state_folder();
    const std::string& state = found.folder;
    if (found.error != 0) {
        pc::add_last_write_note(w.target, "b800paint: the state folder " + found.refused +
                                              " could not be made: " + std::strerror(found.error));
    } else if (!found.refused.empty()) {
        pc::add_last_write_note(w.target, "b800paint: the state folder " + found.refused +
                                              " is not used: " + found.why);
    }
    const std::string in_state = state.empty() ? "" : state + "/" + state_entry_name();
    if (!w.files->newfile) {
        if (const std::string host = dos_host_path(w.files->selection.data()); !host.empty()) {
            pc::add_last_write_place(w.target, host + kept_suffix, in_state);
        }
    }
    if (!in_state.empty()) {
        pc::add_last_write_place(w.target, in_state, "");
    }
    for (const std::string& folder : temporary_folders()) {
        pc::add_unique_last_write_place(
            w.target, folder + "/b800paint-page-" + std::to_string(::getpid()) + "-",
            std::string(".scn") + kept_suffix);
    }
    w.armed = 1;
}

// Binary text of the page's size: its cells are copied in when the page is kept. Binary text
// rows are an even number of cells: an odd width is kept one blank column wider. The record's
// type fields give the page's own width and height, and the width in pairs of columns where
// it fits in its byte (up to 510).
void prepare_binary_text(watched_page& w) {
    const painter_page& page = *w.page;
    const bool bright = what_blink() == 0;
    if (w.kept_width == page.width() && w.kept_height == page.height() && w.kept_bright == bright) {
        return;
    }
    w.kept_ready = 0;
    const int file_width = page.width() + page.width() % 2;
    w.kept.assign(static_cast<std::size_t>(file_width) * page.height() * sizeof(cell_value), 0);
    const pc::cell_row cells = pc::as_cells(w.kept.data(), w.kept.size() / sizeof(cell_value));
    std::fill(cells.begin(), cells.end(), blank_cell);
    formats::sauce_record record;
    record.file_size = static_cast<std::uint32_t>(w.kept.size());
    record.data_type = formats::sauce_binary_text;
    record.file_type = static_cast<std::uint8_t>(file_width / 2 <= 255 ? file_width / 2 : 0);
    record.tinfo[0] = static_cast<std::uint16_t>(page.width());
    record.tinfo[1] = static_cast<std::uint16_t>(page.height());
    record.flags = bright ? formats::sauce_ice_colours : 0;
    record.font = formats::sauce_vga_font;
    formats::append_sauce(w.kept, record);
    w.kept_width = page.width();
    w.kept_height = page.height();
    w.kept_bright = bright;
    w.kept_ready = 1;
}

} // namespace

recovery_watch::recovery_watch(const page_files& files, const painter_page& page)
    : files_(files), page_(page) {
    watched_page& w = watched();
    w.armed = 0;
    w.files = &files_;
    w.page = &page_;
    w.kept_width = 0;
    w.newfile.reset();
    update();
}

recovery_watch::~recovery_watch() {
    // The page goes with the editor: an exception unwinding through it (a lost terminal) keeps
    // the page now, while it is still there.
    if (std::uncaught_exceptions() > 0) {
        keep_page_now();
    }
    watched().armed = 0;
}

void recovery_watch::update() {
    watched_page& w = watched();
    prepare_binary_text(w);
    if (w.newfile == files_.newfile && w.name == files_.selection) {
        return;
    }
    w.armed = 0;
    w.newfile = files_.newfile;
    w.name = files_.selection;
    prepare(w);
}

void keep_page_now() {
    watched_page& w = watched();
    if (w.armed == 0) {
        return;
    }
    w.armed = 0;
    const painter_page& page = *w.page;
    if (!page.modified()) {
        return;
    }
    const std::size_t cell_bytes = page.grid().cells.size() * sizeof(cell_value);
    const void* data = page.row(1, 1);
    std::size_t size = cell_bytes;
    if (page.width() != pc::page_columns || page.height() != pc::page_rows) {
        if (w.kept_ready == 0 || w.kept_width != page.width() || w.kept_height != page.height()) {
            return; // resized since the last key: nothing is ready to write it
        }
        const int file_width = page.width() + page.width() % 2;
        const pc::cell_row rows =
            pc::as_cells(w.kept.data(), static_cast<std::size_t>(file_width) * page.height());
        for (int y = 1; y <= page.height(); ++y) {
            std::copy_n(page.row(1, y), page.width(),
                        rows.begin() +
                            static_cast<std::ptrdiff_t>(pc::cell_index(1, y, file_width)));
        }
        data = w.kept.data();
        size = w.kept.size();
    }
    pc::write_last_file(w.target, data, size);
}

namespace {

// The kept file of the page opened by name, if there is one.
std::string kept_beside(const page_files& files) {
    const std::string host = dos_host_path(files.selection.data());
    if (host.empty()) {
        return "";
    }
    dos_find found;
    const std::string kept = host + kept_suffix;
    return dos_find_first(kept.c_str(), 0, found) == 0 ? kept : "";
}

// The state folder's first entry: a page kept without a name, or a link to one kept beside
// its file.
struct kept_page {
    std::string file;     // what holds the page
    std::string original; // the page's own file, or "" for a new page
    std::string link;     // the state folder's link to `file`, or ""
};

std::optional<kept_page> kept_in_state(const std::string& state) {
    dos_find found;
    if (dos_find_first((state + "/*.scn" + kept_suffix).c_str(), 0, found) != 0) {
        return std::nullopt;
    }
    const std::string entry = found.host_path;
    const std::string target = pc::link_target(entry);
    if (target.empty()) {
        return kept_page{entry, "", ""};
    }
    return kept_page{target, target.substr(0, target.size() - std::strlen(kept_suffix)), entry};
}

// The link in the state folder that leads to `file`, or "".
std::string link_to(const std::string& state, const std::string& file) {
    dos_find found;
    for (int more = dos_find_first((state + "/*.scn" + kept_suffix).c_str(), 0, found); more == 0;
         more = dos_find_next(found)) {
        if (pc::link_target(found.host_path) == file) {
            return found.host_path;
        }
    }
    return "";
}

// Says in a box with OK why something kept is not used: `what`, the path, and the reason.
void tell_not_used(const char* what, const std::string& path, const std::string& reason) {
    std::string why = reason;
    if (!why.empty()) {
        why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    }
    const std::string text =
        std::string(what) + "\n" + name_for_line(path.c_str(), shown_name) + "\n" + why + ".";
    messagebox(text.c_str(), " Restore Page ", single_frame, button_ok);
}

} // namespace

void offer_kept_page(page_files& files, painter_page& page) {
    const pc::state_folder_status found = pc::find_state_folder();
    const std::string& state = found.folder;
    if (!found.why.empty()) {
        tell_not_used("The state folder is not used:", found.refused, found.why);
    }
    std::optional<kept_page> kept;
    if (!files.newfile) {
        // A page opened by name is offered only what was kept of it.
        if (const std::string beside = kept_beside(files); !beside.empty()) {
            kept = kept_page{beside, files.selection.data(),
                             state.empty() ? "" : link_to(state, beside)};
        }
    } else if (!state.empty()) {
        kept = kept_in_state(state);
    }
    if (!kept) {
        return;
    }
    // A kept file planted by another user, or one others could have changed, is not loaded.
    if (const std::string refusal = pc::kept_file_refusal(kept->file); !refusal.empty()) {
        tell_not_used("A kept page is not offered:", kept->file, refusal);
        return;
    }
    const bool named = !kept->original.empty();
    const std::string question =
        "A changed page was kept when the painter last ended:\n" +
        name_for_line(named ? kept->original.c_str() : "(a new page)", shown_name) + "\nKept at " +
        pc::modified_time(kept->file) + " in:\n" + name_for_line(kept->file.c_str(), shown_name) +
        "\nDo you wish to restore it ?";
    if (messagebox(question.c_str(), " Restore Page ", single_frame, button_yes | button_no) !=
        button_yes) {
        return;
    }
    // A kept page is a screen image or binary text, whatever the name of the page's own file.
    if (!load_kept_page_file(kept->file.c_str(), page)) {
        return;
    }
    if (named && files.newfile && kept->original.size() < files.selection.size()) {
        files.selection.fill('\0');
        std::copy(kept->original.begin(), kept->original.end(), files.selection.begin());
        files.newfile = false;
        files.format = page_format{save_format_of(kept->original.c_str()), {}};
    }
    dos_remove(kept->file.c_str());
    if (!kept->link.empty()) {
        ::unlink(kept->link.c_str()); // a link is no file DOS would remove
    }
}

} // namespace b800
