#pragma once
// The note a reader gives when the file's picture is larger than the picture it could keep.
#include <string>

namespace b800::formats {

// Empty when `columns` × `rows` fits `kept_columns` × `kept_rows`; otherwise says what was
// left out.
std::string left_out_note(long columns, long rows, long kept_columns, long kept_rows);

} // namespace b800::formats
