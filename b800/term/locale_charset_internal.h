#pragma once
// The character set the user's locale writes text in, as the terminal is set up to show it.
#include <string>

namespace b800::term {

// The codeset of the locale the environment names (LC_ALL, LC_CTYPE, LANG), such as "UTF-8"
// or "ISO-8859-1"; the program's own locale is left as it was.
std::string locale_codeset();

// Whether `codeset` names UTF-8, however it is spelled.
bool is_utf8(const std::string& codeset);

} // namespace b800::term
