/*
 * Offers the picker's listing through plain return codes and caller buffers, counting entries with
 * the same directory walk that fills the listing.
 */
#include <cstring>

#include "b800/dialog/file_picker.h"
#include "b800/dialog/file_picker_listing_internal.h"

namespace b800 {

int file_count(const char* filespec) {
    int count = 0;
    detail::for_each_dir_entry(filespec,
                               [&count](detail::entry_kind, const dos_find&) { ++count; });
    return count;
}

int dir(const char* filespec, char* selection, char* attr) {
    detail::dir_choice choice;
    if (!detail::choose_dir_entry(filespec, choice)) {
        selection[0] = '\0';
        return 0;
    }
    std::memcpy(selection, choice.text.data(), dir_entry_size);
    // For a drive or directory *attr keeps its old value; a caller may pass null.
    if (choice.kind == detail::entry_kind::file && attr != nullptr) {
        *attr = static_cast<char>(choice.attrib);
    }
    return 1;
}

} // namespace b800
