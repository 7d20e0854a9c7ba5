#pragma once
// A row of cells that the program supplies and the terminal shows below the emulated page when
// it has more rows than the page. The row is never part of the page: the machine knows nothing
// of it, and a terminal of 25 rows shows no trace of it.
#include <array>
#include <cstdint>
#include <optional>

#include "b800/pc/text_page.h"

namespace b800::term {

inline constexpr int status_row_columns = pc::page_columns;
// Character (code page 437) and attribute of each of the row's cells, as in text memory.
using status_row_cells = std::array<std::uint8_t, status_row_columns * 2>;

// From the next present on, shows `cells` below the page.
void show_status_row(const status_row_cells& cells);
// From the next present on, shows nothing below the page.
void hide_status_row();
// The row shown below the page, if any.
const std::optional<status_row_cells>& status_row();

} // namespace b800::term
