#pragma once
// The status line: one row of 80 cells below the page, on a terminal that has a row for it.
//
//  PIC1.SCN    * 12,5 80x600 A 14/1  INS ⌐ ▀═BLK Blink  F1Help F3Save EscQuit
//
// The file's name (or "new page"), a star while the page is modified, the cursor's column and
// row on the page, the page's size, a sample of the chosen colours and their numbers, the
// mode, the graphics character, the painter tools' modes, whether attribute bit 7 blinks or
// gives bright backgrounds, "Own font not shown" for a page with a font of its own (the
// terminal draws its own), and as many of the main keys as the row has room for.
#include <array>
#include <cstdint>
#include <functional>

#include "b800/pc/text_page.h"
#include "painter/status_facts.h"

namespace b800 {

inline constexpr int status_columns = pc::page_columns;
// Character and attribute of each cell, as in text memory.
using status_cells = std::array<std::uint8_t, status_columns * 2>;

status_cells status_line(const status_facts& facts);

// Where the editor shows its status line; empty functions show nothing (a terminal of 25 rows
// shows nothing either).
struct status_display {
    std::function<void(const status_cells&)> show;
    std::function<void()> hide;
};

} // namespace b800
