#pragma once
// A page's own colours on the screen: while a page that carries a palette (XBin, Artworx) is
// edited, the adapter draws the attribute colours in it; a page without one, and the screen
// after the editor, in the VGA's own. Set through the BIOS's palette calls, so that only a VGA
// shows them.
#include <optional>

#include "formats/text_style.h"

namespace b800 {

// Draws the attribute colours in `palette`, or in the VGA's own without one. The colour
// registers are read first and set only where they differ, so that a call per key costs
// little, and a mode set (which puts the BIOS's colours back) is followed.
void show_page_colours(const std::optional<formats::text_palette>& palette);

// The VGA's own colours when the scope ends, however it ends.
class page_colours_scope {
  public:
    page_colours_scope() = default;
    ~page_colours_scope() { show_page_colours(std::nullopt); }
    page_colours_scope(const page_colours_scope&) = delete;
    page_colours_scope& operator=(const page_colours_scope&) = delete;
};

} // namespace b800
