#pragma once
// DOS wildcard matching of one name component.
#include <string_view>

namespace b800::pc {

// '*' matches any run of characters (dots included), '?' exactly one character, letters match
// without regard to case. A pattern ending in ".*" also matches names without a dot, so "*.*"
// matches every name and "logo.*" matches "logo".
bool dos_wildcard_match(std::string_view pattern, std::string_view name);

} // namespace b800::pc
