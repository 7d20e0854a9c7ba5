#pragma once
// A row of cells that the program supplies and the terminal shows below the emulated page when
// it has more rows than the page. The row is never part of the page: the machine knows nothing
// of it, and a terminal of 25 rows shows no trace of it.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "b800/pc/text_page.h"

namespace b800::term {

// Character (code page 437) and attribute of each of the row's cells, as in text memory: as
// many cells as the program gives, the screen's columns for a row that spans it.
using status_row_cells = std::vector<std::uint8_t>;

// From the next present on, shows `cells` below the page: cut at the screen's width, blank
// beyond their end.
void show_status_row(std::span<const std::uint8_t> cells);
// From the next present on, shows nothing below the page.
void hide_status_row();
// The row shown below the page, if any.
const std::optional<status_row_cells>& status_row();

} // namespace b800::term
