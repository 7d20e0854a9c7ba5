#pragma once
// Brings the terminal up to date with the adapter's page: writes only the cells that changed
// since the last present, then places and shapes the cursor. Works on the current ncurses
// screen.
#include <array>
#include <cstdint>
#include <string>

#include "b800/term/colours_internal.h"
#include "b800/term/curses_screen_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/pair_pool_internal.h"

namespace b800::term {

class presenter {
  public:
    // `name` is the program's name for the message shown while the terminal is too small.
    presenter(const curses_screen& screen, std::string name);

    void present(const display_page& page);
    // The terminal's contents are unknown (after a resize): the next present repaints all.
    void invalidate();

  private:
    void show_too_small();
    void draw_cell(int col, int row, std::uint8_t ch, std::uint8_t attr, const display_page& page);
    void place_cursor(const display_page& page);
    void shape_cursor();
    void release_all();

    const curses_screen& screen_;
    colour_depth depth_;
    pair_pool pool_;
    std::string name_;
    const char* cursor_style_; // terminfo Ss, or nullptr

    bool painted_ = false; // the terminal shows last_ (else it must be repainted)
    bool last_mono_ = false;
    bool last_blink_ = true;
    // The page's rows and the status row below them.
    static constexpr int shown_rows = page_rows + 1;
    std::array<std::uint8_t, page_columns * shown_rows * 2> last_{};
    std::array<int, page_columns * shown_rows> pair_of_cell_{};

    enum class cursor_look { unknown, hidden, underline, block };
    cursor_look cursor_ = cursor_look::unknown;
    bool shape_pending_ = false; // the cursor style goes out after ncurses' output
    int too_small_lines_ = -1;   // size the message was laid out for
    int too_small_cols_ = -1;
};

} // namespace b800::term
