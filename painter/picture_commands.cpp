/*
 * Moves pictures between files and the painter's page, asking the user for kind, name and width on
 * the way. An import gathers everything first (kind, file, bytes, decoded picture) and changes the
 * names and the page only once the read has succeeded, so a cancelled or failed one leaves both
 * alone. An export settles a name and format, hands the page to save_page_file and acts on its
 * outcome. The two meet in page_files: the picture name and format an import leaves there are what
 * a later export offers and passes on.
 */
#include "painter/picture_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/dialog/pick_list.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/pc/dos.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/scoped_window.h"
#include "b800/window/window.h"
#include "formats/format.h"
#include "painter/file_commands_save_failure.h"
#include "painter/file_names.h"
#include "painter/page_file.h"
#include "painter/page_picture.h"
#include "painter/page_save.h"
#include "painter/page_size.h"

namespace b800 {

namespace {

using formats::format;

constexpr std::uint8_t plain_attribute = 0x07;
constexpr std::uint8_t list_frame = 0x1F;    // bright white on blue
constexpr std::uint8_t list_interior = 0x17; // light grey on blue
constexpr std::uint8_t entry_frame = 0x34;   // red on cyan
constexpr std::uint8_t entry_interior = 0x17;
constexpr int name_length = 40;
constexpr std::size_t shown_name = 58; // a line of the 60-column message box

constexpr char import_title[] = " Import ";
constexpr char export_title[] = " Export ";

// Only Yes counts as consent; whatever else the box returns is taken as a refusal.
bool confirmed(const std::string& question, const char* title) {
    return messagebox(question.c_str(), title, single_frame, button_yes | button_no) == button_yes;
}

void tell(const std::string& what, const char* name, const std::string& why, const char* title) {
    const std::string text = what + "\n" + name_for_line(name, shown_name) + "\n" + why;
    messagebox(text.c_str(), title, single_frame, button_ok);
}

// A pick list of `choices` in a framed window: the chosen one, or nothing on Esc.
std::optional<format> pick_format(const std::vector<format>& choices, const char* title) {
    std::vector<std::string> lines;
    for (format f : choices) {
        const formats::format_info& info = formats::info_of(f);
        std::string line = std::string(" ") + info.name;
        // The leading space and the name are padded to 16 cells so that the patterns start in one
        // column; a name longer than 15 characters would be cut here.
        line.resize(16, ' ');
        lines.push_back(line + info.pattern + " ");
    }
    // The pointers lead into the strings of `lines`, so they are taken only once that vector is
    // complete: a later push_back could move the strings and leave them dangling.
    std::vector<const char*> list;
    list.reserve(lines.size() + 1);
    for (const std::string& line : lines) {
        list.push_back(line.c_str());
    }
    list.push_back(nullptr);
    // The width comes from the first line alone, so `choices` must hold at least one format.
    const scoped_window window(win_make(25, 8, static_cast<int>(lines[0].size()),
                                        static_cast<int>(lines.size()), single_frame, title,
                                        list_frame, list_interior));
    const int chosen = list_selection(list.data());
    if (chosen < 0) {
        return std::nullopt;
    }
    return choices[static_cast<std::size_t>(chosen)];
}

// `name` with its extension (if any) replaced by `extension`.
std::string with_extension(const std::string& name, const char* extension) {
    std::string stem = name;
    if (has_extension(stem.c_str())) {
        // has_extension() has to come first: without a dot find_last_of() gives npos, and erase()
        // would throw.
        stem.erase(stem.find_last_of('.'));
    }
    return stem + extension;
}

// At most one character less than the field is copied, so a zero always ends it and a longer name
// is cut. Clearing the whole field first matters too, as the recovery watch compares entire arrays
// and would take leftovers of an old name for a new one.
void set_name(std::array<char, xdir_path_size>& field, const std::string& name) {
    field.fill('\0');
    std::memcpy(field.data(), name.c_str(), std::min(name.size(), field.size() - 1));
}

// The name to export to and its format, asked of the user; false when the user cancelled.
bool choose_export_name(const page_files& files, std::string& name, format& f) {
    if (files.picture_name[0] != '\0') {
        name = files.picture_name.data();
        const auto named = formats::format_of_name(name);
        // Yes here ends the matter without the question about replacing, since this one already
        // names the file. No goes on to the list of formats.
        if (named &&
            confirmed("Export the page to\n" + name_for_line(name.c_str(), shown_name) + " ?",
                      export_title)) {
            f = *named;
            return true;
        }
    }
    std::vector<format> all;
    for (const auto& info : formats::all_formats()) {
        if (info.writable) {
            all.push_back(info.id);
        }
    }
    const auto picked = pick_format(all, export_title);
    if (!picked) {
        return false;
    }
    f = *picked;
    const std::string start =
        files.selection[0] != '\0'
            ? with_extension(files.selection.data(), formats::info_of(f).extension)
            : std::string();
    std::array<char, name_length + 1> entry{};
    // A starting name of exactly 40 characters still fits, as the zeroed buffer has 41; a longer
    // one is left out whole rather than offered cut short.
    if (start.size() <= name_length) {
        std::memcpy(entry.data(), start.c_str(), start.size());
    }
    if (win_gets(10, 10, single_frame, "Please enter the name to export to", entry_frame,
                 entry_interior, entry.data(), name_length) != keys::enter ||
        entry[0] == '\0') {
        return false;
    }
    name = entry.data();
    if (!has_extension(name.c_str())) {
        // An extension that belongs to no format stays in the name, and the format picked from the
        // list stands.
        name += formats::info_of(f).extension;
    } else if (const auto typed = formats::format_of_name(name)) {
        f = *typed;
    }
    // Checked after the extension is settled, so that the tests are made on the name that will be
    // written.
    if (refused_save_target(name.c_str())) {
        return false;
    }
    // The question adds 20 characters after the name, so the name gets 38 of the line's 58.
    return !file_exists(name.c_str()) ||
           confirmed(name_for_line(name.c_str(), shown_name - 20) + " exists. Replace it?",
                     export_title);
}

// True when `bytes` of format `f` say their width: text is as wide as its rows, ANSI art and
// binary text where a SAUCE record gives one.
bool width_given(format f, const std::vector<std::uint8_t>& bytes) {
    if (f != format::ans && f != format::bin) {
        return true;
    }
    const auto record = formats::split_sauce(bytes).record;
    if (!record) {
        return false;
    }
    // Binary text carries its width in the file type, as pairs of columns (80 stands for 160
    // columns), ANSI art in the first type field; zero in either means that no width is given.
    return f == format::bin ? record->file_type != 0 : record->tinfo[0] != 0;
}

// The dialogs and the read of an import; true when the page now holds the picture.
bool bring_in(page_files& files, painter_page& page) {
    const auto kind =
        pick_format({format::ans, format::bin, format::txt, format::xb}, import_title);
    if (!kind) {
        return false;
    }
    std::array<char, xdir_path_size> name{};
    xdir(20, 10, formats::info_of(*kind).pattern, import_title, name.data(), nullptr);
    if (name[0] == '\0') {
        return false;
    }
    const auto named = formats::format_of_name(name.data());
    // The extension wins over the kind picked if its format can be read: with binary text picked,
    // a .xb file is read as .xb. A screen image's extension does not count, so such a file is read
    // as the kind picked.
    const format f =
        named && formats::info_of(*named).readable && *named != format::scn ? *named : *kind;
    std::vector<std::uint8_t> bytes;
    formats::picture pic;
    bool too_large = false;
    std::string error;
    if (!read_dos_file(name.data(), bytes, too_large)) {
        error =
            too_large ? "It is larger than 16 MiB, far more than a page." : "It cannot be read.";
    }
    formats::read_options options;
    if (error.empty() && !width_given(f, bytes)) {
        // Without a record that gives the width the user says it, offered the art scene's.
        const auto width = ask_page_side(" Width of the picture ", f == format::bin ? 160 : 80,
                                         formats::largest_side);
        if (!width) {
            return false;
        }
        options.width = *width;
    }
    formats::read_result read;
    // Each step runs only while `error` is empty, so the first failure is the one told.
    if (error.empty()) {
        read = formats::read_picture(f, bytes, pic, options);
        if (!read.ok) {
            error = "It is not " + std::string(formats::info_of(f).name) + ": " + read.message;
        }
    }
    if (!error.empty()) {
        tell("The file could not be imported:", name.data(), error, import_title);
        return false;
    }
    // A save offers the name of a screen image where one holds the page, else the picture's own.
    const bool screen_sized = pic.width == pc::page_columns && pic.height == pc::page_rows;
    set_name(files.selection, screen_sized || f == format::txt ? with_extension(name.data(), ".scn")
                                                               : std::string(name.data()));
    files.newfile = true;
    files.format = page_format_of(format::scn, pic); // what an export writes back
    // Blink is the opposite of bright backgrounds. This and the format above must be taken from
    // `pic` before the next line moves it away.
    set_blink(pic.bright_backgrounds ? 0 : 1);
    page.replace(grid_of(std::move(pic)));
    // Text leaves no picture name, so a later export goes straight to the list of formats.
    set_name(files.picture_name, f == format::txt ? std::string() : std::string(name.data()));
    // A message with a successful read means a partial picture; it is on the page by now, and the
    // import still counts as done.
    if (!read.message.empty()) {
        tell("The file was imported in part:", name.data(), read.message, import_title);
    }
    return true;
}

} // namespace

void import_picture(page_files& files, painter_page& page, std::uint8_t& fc, std::uint8_t& bc) {
    bool imported = false;
    {
        // The dialogs leave their own attribute current; the editor goes on in its own.
        const scoped_restore<std::uint8_t> attribute(scr.current);
        imported = bring_in(files, page);
    }
    if (imported) {
        fc = 7;
        bc = 0;
        // Set outside the block above, because the restore at its end would otherwise put the old
        // attribute back.
        scr.current = plain_attribute;
    }
}

void export_picture(page_files& files, const painter_page& page) {
    const scoped_restore<std::uint8_t> attribute(scr.current);
    std::string name;
    format f = format::ans;
    if (!choose_export_name(files, name, f)) {
        return;
    }
    const page_save written =
        save_page_file(name.c_str(), f, page, files.format, sauce_use_of(files), export_title);
    switch (written.result) {
    case page_save::outcome::not_encodable:
        tell("The page could not be exported:", name.c_str(), written.message, export_title);
        return;
    case page_save::outcome::not_written:
        report_failed_save(name.c_str());
        return;
    case page_save::outcome::declined:
        return;
    // The file has been written in this case as well, so its name is remembered for the next
    // export; the outcomes above leave the earlier name in place.
    case page_save::outcome::written_unsynced:
        report_saved_unsynced(name.c_str());
        set_name(files.picture_name, name);
        return;
    case page_save::outcome::written:
        set_name(files.picture_name, name);
        return;
    }
}

} // namespace b800
