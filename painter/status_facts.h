#pragma once
// What the painter tells the user at all times: on the status line below the page, and in the
// F1 help where the terminal has no row for that line.
#include <cstdint>
#include <string>

#include "painter/editor_state.h"

namespace b800 {

struct status_facts {
    std::string name; // the page's file name; empty for a new page
    bool modified = false;
    int x = 1; // cursor column and row on the page
    int y = 1;
    int width = 80; // the page's size
    int height = 25;
    std::uint8_t fc = 7;
    std::uint8_t bc = 0;
    bool insert = false;
    std::uint8_t graphic = first_graphic; // the character F8 places
    bool bright_backgrounds = false;      // attribute bit 7 gives backgrounds 8 … 15, not blink
    bool own_font = false; // the page has a font of its own, which the terminal does not show
    std::string tools;     // the painter tools' modes, five cells
};

status_facts facts_of(const editor_state& e);

// The last component of a path: what follows the last '\', '/' or ':'.
std::string file_part(const std::string& path);

} // namespace b800
