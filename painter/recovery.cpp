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
#include "b800/pc/far.h"
#include "b800/pc/last_write.h"
#include "b800/window/window.h"
#include "painter/block_edit.h"
#include "painter/file_names.h"
#include "painter/page_file.h"

namespace b800 {

namespace {

constexpr char kept_suffix[] = ".save";
constexpr std::size_t shown_name = 58;

// What keep_page_now() reads; written only while `armed` is 0.
struct watched_page {
    const page_files* files = nullptr;
    const std::uint8_t* live = nullptr; // the colour text page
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

} // namespace

recovery_watch::recovery_watch(const page_files& files) : files_(files) {
    watched_page& w = watched();
    w.armed = 0;
    w.files = &files_;
    w.live = MK_FP(pc::colour_segment, 0);
    w.newfile.reset();
    update();
}

recovery_watch::~recovery_watch() {
    if (std::uncaught_exceptions() == 0) {
        watched().armed = 0;
    }
}

void recovery_watch::update() {
    watched_page& w = watched();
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
    static page_image page;
    std::copy_n(w.live, page.size(), page.begin());
    lift_block_highlight(page.data()); // a marked block is shown inverted while the editor waits
    if (same_painting(page, w.files->stored)) {
        return;
    }
    // The indicator cell is written as a blank, as a save writes it.
    pc::as_cells(page)[indicator_cell] = {' ', 0x07};
    pc::write_last_file(w.target, page.data(), page.size());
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

void offer_kept_page(page_files& files) {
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
    // A kept page is a screen image, whatever the name of the page's own file.
    if (!load_screen_image_file(kept->file.c_str())) {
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
