/*
 * Asks for the width and the height, checks each alone and then both together, and resizes the
 * page only when every answer is in. Leaving at any step returns before the page is touched. The
 * text of an entry goes through page_side_of, which does the parsing and the range check and shows
 * nothing itself.
 */
#include "painter/page_size.h"

#include <array>
#include <string>

#include "b800/dialog/button.h"
#include "b800/dialog/messagebox.h"
#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/window.h"

namespace b800 {

namespace {

constexpr std::uint8_t entry_frame = 0x34;    // red on cyan
constexpr std::uint8_t entry_interior = 0x17; // light grey on blue
// Five digits hold the largest side, 65535, and keep the sum in page_side_of at 99999 or less, so
// it cannot overflow.
constexpr int digits = 5;
constexpr int entry_width = 24; // wide enough for the prompt in the frame
constexpr char title[] = " Page Size ";

} // namespace

std::optional<int> ask_page_side(const char* prompt, int offered, int largest) {
    // Zero-filled and one longer than the field, so the offered number is a terminated string
    // without adding the end by hand.
    std::array<char, entry_width + 1> entry{};
    const std::string offered_text = std::to_string(offered);
    std::copy(offered_text.begin(), offered_text.end(), entry.begin());
    if (win_gets(28, 10, single_frame, prompt, entry_frame, entry_interior, entry.data(),
                 entry_width) != keys::enter) {
        return std::nullopt;
    }
    const std::optional<int> side = page_side_of(entry.data(), largest);
    if (!side) {
        const std::string told =
            "The page is 1 to " + std::to_string(largest) + " cells on that side.";
        messagebox(told.c_str(), title, single_frame, button_ok);
    }
    return side;
}

std::optional<int> page_side_of(std::string_view text, int largest) {
    if (text.empty() || text.size() > digits) {
        return std::nullopt;
    }
    int side = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // "132" gives 1, 13, 132. Leading zeros pass while the text is within five characters; "0"
        // falls to the range check below.
        side = side * 10 + (c - '0');
    }
    return side >= 1 && side <= largest ? std::optional<int>(side) : std::nullopt;
}

void set_page_size(painter_page& page, std::uint8_t attr) {
    const scoped_restore<std::uint8_t> attribute(scr.current);
    const std::optional<int> width = ask_page_side(" Page width ", page.width(), max_page_columns);
    if (!width) {
        return;
    }
    const std::optional<int> height = ask_page_side(" Page height ", page.height(), max_page_rows);
    if (!height) {
        return;
    }
    // Two sides that are each allowed can still be too many cells together, as 65535 x 65535 is.
    if (!page_size_allowed(*width, *height)) {
        const std::string told =
            "A page holds at most " + std::to_string(formats::largest_cells) + " cells.";
        messagebox(told.c_str(), title, single_frame, button_ok);
        return;
    }
    // One shorter side is enough to ask: going from 80 x 25 to 100 x 20 drops five rows although
    // the page gets wider.
    if (*width < page.width() || *height < page.height()) {
        const std::string question = "The page becomes " + std::to_string(*width) + " x " +
                                     std::to_string(*height) + ": the cells past it are lost.\n" +
                                     "Make it smaller?";
        if (messagebox(question.c_str(), title, single_frame, button_yes | button_no, button_no) !=
            button_yes) {
            return;
        }
    }
    page.resize(*width, *height, {' ', attr});
}

} // namespace b800
