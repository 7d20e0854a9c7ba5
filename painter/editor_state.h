#pragma once
// The page editor's state for one run: the page and the view of it on screen, the cursor, the
// mode, the chosen colours and graphics character, the page's file, whether the page was
// modified since it was last loaded or saved, and the history of its changes.
#include <array>
#include <cstdint>

#include "painter/file_commands.h"
#include "painter/page_view.h"
#include "painter/painter_page.h"
#include "painter/painter_tools.h"
#include "painter/undo_history.h"

namespace b800 {

inline constexpr std::uint8_t first_graphic = 0xA9; // ⌐
inline constexpr std::uint8_t last_graphic = 0xFE;  // ■

struct editor_state {
    painter_page page;
    page_view screen; // the part of the page on screen
    int x = 1;        // cursor column and row on the page
    int y = 1;
    bool insert = false;               // insert mode, else overwrite mode
    std::uint8_t fc = 7;               // chosen foreground colour, 0 … 15
    std::uint8_t bc = 0;               // chosen background colour, 0 … 15
    std::uint8_t s_ch = first_graphic; // chosen graphics character, which F8 places
    std::array<char, 6> frame{};       // ┌ ┐ └ ┘ ─ │
    std::uint16_t ext = 0;             // the last key's code
    char ch = 0;                       // and its character
    page_files files;
    undo_history history;
    painter_tools tools; // the mouse, blocks, the half-block brush, joining box lines

    // The attribute the chosen colours give: bc × 16 + fc.
    std::uint8_t selected_attribute() const { return static_cast<std::uint8_t>(bc * 16 + fc); }
    // True when the page differs from the one last loaded or saved (or the cleared page the
    // editor started with).
    bool modified() const { return page.modified(); }

    // The cursor, colours and file as they are now.
    editor_view view() const;
    // Makes the cursor, colours and file those of `v`.
    void show(const editor_view& v);
    // Keeps the cursor on the page and the view on the cursor.
    void keep_cursor_in_view();
    // Moves the view and the cursor together by (dx, dy) cells, as far as the page goes.
    void scroll(int dx, int dy);
    // The page cell under screen cell (col, row).
    int page_x(int col) const { return screen.page_x(col); }
    int page_y(int row) const { return screen.page_y(row); }
    // Ctrl-Z and Ctrl-Y: false when there is nothing to undo or redo.
    bool undo();
    bool redo();
};

} // namespace b800
