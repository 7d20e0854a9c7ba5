/*
 * Words the note on a picture cut to size: 100 × 300 kept as 80 × 200 names both excesses, joined
 * by "and"; an excess in one direction is named alone.
 */
#include "formats/left_out.h"

namespace b800::formats {

std::string left_out_note(long columns, long rows, long kept_columns, long kept_rows) {
    std::string note;
    if (columns > kept_columns) {
        note = std::to_string(columns) + " columns wide";
    }
    if (rows > kept_rows) {
        note += (note.empty() ? "" : " and ") + std::to_string(rows) + " rows high";
    }
    if (note.empty()) {
        return note;
    }
    return "the picture is " + note + "; only the first " + std::to_string(kept_columns) +
           " columns of the first " + std::to_string(kept_rows) + " rows are kept";
}

} // namespace b800::formats
