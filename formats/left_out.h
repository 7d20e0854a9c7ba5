#pragma once
// The note a reader gives when the file's picture is larger than the page.
#include <string>

namespace b800::formats {

// Empty when `columns` × `rows` fits 80 × 25; otherwise says what was left out.
std::string left_out_note(long columns, long rows);

} // namespace b800::formats
