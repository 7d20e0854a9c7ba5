#pragma once
// Internal: how a level reads one entry of a menu array. At every level an entry is read as
// main[0] '-', main[1] the hot-key character and the text from main[2].
#include <cctype>
#include <cstring>

#include "b800/dialog/vmenu.h"

namespace b800::detail {

// An entry of the level's run: it begins with '-'. The end mark and null pointers do not.
inline bool in_level_run(const vmenu_structure* e) {
    return e != nullptr && e->main != nullptr && e->main[0] == '-';
}

// One of the level's own items: exactly one leading '-'.
inline bool is_level_item(const vmenu_structure* e) {
    return in_level_run(e) && e->main[1] != '-';
}

inline unsigned char hot_key(const vmenu_structure& e) {
    return static_cast<unsigned char>(e.main[1]);
}

// The text shown; an entry without a hot-key character has an empty one.
inline const char* item_text(const vmenu_structure& e) {
    return e.main[1] == '\0' ? e.main + 1 : e.main + 2;
}

inline bool is_separator(const vmenu_structure& e) {
    const char* text = item_text(e);
    return e.enable == 0 && std::strlen(text) == 3 &&
           std::toupper(static_cast<unsigned char>(text[0])) == 'B' &&
           std::toupper(static_cast<unsigned char>(text[1])) == 'A' &&
           std::toupper(static_cast<unsigned char>(text[2])) == 'R';
}

} // namespace b800::detail
