/*
 * Asks the C library for the character set of the environment's locale, and recognises UTF-8 by
 * name.
 */
#include "b800/term/locale_charset_internal.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>

namespace b800::term {

std::string locale_codeset() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because a later setlocale call may overwrite the string returned here.
    const std::string saved = current != nullptr ? current : "C";
    std::string codeset = "ANSI_X3.4-1968";
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        codeset = nl_langinfo(CODESET);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
}

bool is_utf8(const std::string& codeset) {
    // "UTF-8" and "utf_8" both reduce to "utf8".
    std::string name;
    for (const char c : codeset) {
        if (c != '-' && c != '_') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return name == "utf8";
}

} // namespace b800::term
