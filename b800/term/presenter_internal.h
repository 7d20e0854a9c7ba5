#pragma once
// Brings the terminal up to date with the adapter's page: the cell encoder works out the bytes,
// which go to the terminal in one write. A terminal as wide as the page (80 × 25, or the size of
// the larger text mode the machine is in) but a row or two short of it (80 × 24, or 80 × 23 with
// a multiplexer's status line) shows a window of the page's rows that follows the cursor, with
// a marker at the edge beyond which rows are hidden. While the terminal is narrower or shorter
// still, a message that asks for a larger window shows instead.
#include <string>

#include "b800/term/cell_encoder_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/terminfo_internal.h"

namespace b800::term {

class presenter {
  public:
    // Writes to `fd`, characters in `codeset` (the locale's character set). `name` is the
    // program's name for the message shown while the terminal is too small.
    presenter(const terminal_description& terminal, int fd, std::string name,
              const std::string& codeset = "UTF-8");

    // Shows `page` (the window of it that holds the cursor, on a terminal with fewer rows), or
    // the message when the terminal is too small for it.
    void present(const page_view& page);
    // The terminal's new size; its contents are unknown, so the next present repaints all.
    void resize(int rows, int columns);
    pc::text_size terminal_size() const { return {columns_, rows_}; }
    // The terminal is too small for the page last presented: narrower, or shorter than a window.
    bool too_small() const;
    // The page's row (0-based) at the terminal's top: the window's first row, else 0.
    int first_shown_row() const;
    // Sends `bytes` as they are, after what was presented.
    void send(const std::string& bytes);
    cell_encoder& encoder() { return encoder_; }

  private:
    page_view window_of(const page_view& page);
    void show_too_small();
    void flush();

    const terminal_description& terminal_;
    int fd_;
    std::string name_;
    cell_encoder encoder_;
    std::string out_;
    int rows_ = page_rows;
    int columns_ = page_columns;
    int page_rows_ = page_rows;
    int page_columns_ = page_columns;
    bool message_shown_ = false;
    int first_shown_ = 0; // the window's first row, while the terminal shows one
};

} // namespace b800::term
