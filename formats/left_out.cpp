/*
 * Gathers a phrase for each dimension larger than the page and wraps them in one sentence: 100 by
 * 30 gives "100 columns wide and 30 rows high", while 80 by 25 gathers none.
 */
#include "formats/left_out.h"

#include "formats/picture.h"

namespace b800::formats {

std::string left_out_note(long columns, long rows) {
    std::string note;
    if (columns > page_columns) {
        note = std::to_string(columns) + " columns wide";
    }
    if (rows > page_rows) {
        note += (note.empty() ? "" : " and ") + std::to_string(rows) + " rows high";
    }
    if (note.empty()) {
        return note;
    }
    return "the picture is " + note + "; only the first " + std::to_string(page_columns) +
           " columns of the first " + std::to_string(page_rows) + " rows are on the page";
}

} // namespace b800::formats
