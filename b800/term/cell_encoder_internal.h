#pragma once
// The escape sequences that bring a terminal from what it shows to a new page. The encoder
// remembers what the terminal shows (every cell, the attributes in force, the cursor and its
// shape) across calls and writes only the difference: changed rows found by comparing whole
// rows, attributes changed only where they differ, each cell reached the shortest way. The
// changed rows go out in the order that costs least (tried, for a few rows): the pen's current
// colours first, and a row far from the cursor (the status row's cell) drawn between a save
// and a restore of the cursor where the terminal keeps the attributes with it. Rows of the page
// that moved up or down by whole rows are moved by the terminal's scrolling, where that is
// shorter; the status row stays where it is.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "b800/term/colours_internal.h"
#include "b800/term/display_page_internal.h"
#include "b800/term/glyph_set_internal.h"
#include "b800/term/terminfo_internal.h"

namespace b800::term {

class cell_encoder {
  public:
    // Writes characters in `codeset`, the character set of the user's locale.
    explicit cell_encoder(const terminal_description& terminal,
                          const std::string& codeset = "UTF-8");

    // Appends to `out` what shows `page` at the top left of a terminal of the size last given.
    // The colours are the page's: with 24-bit colour exactly, else the nearest the terminal has
    // (of the 256-colour palette, or of the 16 standard colours). Where they changed, the rows
    // with cells in a changed colour are drawn again.
    void encode(const page_view& page, std::string& out);
    // The terminal's contents, attributes and cursor are unknown (after a resize, or after
    // something else wrote to it): the next encode clears the terminal and draws every cell.
    void invalidate();
    // The terminal's size in rows and columns; invalidates.
    void resize(int rows, int columns);
    // Frames repaints in synchronized output with these sequences (the terminal said it has it).
    void synchronize_with(std::string begin, std::string end);
    // The terminal answered the version query with `text`. Runs of one cell are written as a
    // repeat (rep) from then on when the text names a terminal known to repeat any character
    // and the description has rep (it has none inside a multiplexer); until then, never.
    void version_reported(std::string_view text);

  private:
    enum class cursor_look { unknown, hidden, underline, block };

    // What the encoder knows of the terminal's pen and cursor, saved for a trial or a restore.
    struct pen_and_cursor {
        bool pen_known;
        cell_look pen;
        int pen_attr;
        bool cursor_known;
        int cursor_row;
        int cursor_col;
        bool wrap_pending;
        cursor_look cursor;
        bool lines_known;
        bool lines_on;
    };
    // The order the changed rows are drawn in; with `excursion` the last is drawn between a
    // save and a restore of the cursor.
    struct row_order {
        std::array<int, max_shown_rows> rows{}; // the first `count`
        int count = 0;
        bool excursion = false;
    };

    // All the encoder knows of the terminal, for a trial.
    struct terminal_copy {
        pen_and_cursor state;
        std::array<pc::cell, pc::max_columns * max_shown_rows> shown;
        std::array<bool, max_shown_rows> known;
    };
    // Page rows `top` … `bottom` moved by `by` rows, up where positive.
    struct scroll_plan {
        int top;
        int bottom;
        int by;
    };

    void read_sgr_parameters();
    void make_looks(const colour_map& shown_as);
    // Takes the colours the adapter's palette now makes; see encode.
    void follow_colours(const pc::colour_table& colours);
    int changed_rows(const page_view& page) const;
    // Draws the changed rows and places the cursor; gives how many rows changed.
    int draw_changes(const page_view& page, std::string& out);
    std::optional<scroll_plan> find_scroll(const page_view& page) const;
    // Scrolls as `plan` says where the terminal can; false where it cannot.
    bool scroll_rows(const scroll_plan& plan, std::string& out);
    terminal_copy copy() const;
    void restore(const terminal_copy& copy);
    pen_and_cursor saved() const;
    void restore(const pen_and_cursor& state);
    bool can_make_excursion() const;
    row_order cheapest_order(const page_view& page, const row_order& top_down);
    void draw_rows(const page_view& page, const row_order& order, std::string& out);
    // Draws the rows, or the same changes in passes of one attribute each, whichever is shorter,
    // and places the cursor.
    void draw_rows_or_passes(const page_view& page, const row_order& rows, std::string& out);
    void draw_passes(const page_view& page, const row_order& rows,
                     std::span<const std::uint8_t> order, std::string& out);
    int pen_change_size(const cell_look& from, std::uint8_t attr);
    void repaint(const page_view& page, std::string& out);
    bool can_clear() const;
    void clear(const page_view& page, std::string& out);
    void draw_row(int row, pc::const_cell_row cells, bool all, std::string& out);
    int erase_start(pc::const_cell_row cells, pc::const_cell_row shown, bool all, int first,
                    int last) const;
    void draw_cell(int row, int col, pc::const_cell_row cells, std::string& out);
    int repeated(pc::const_cell_row cells, int col, int end) const;
    void draw_last_cell(int row, pc::const_cell_row cells, std::string& out);
    void put_glyph(int row, int col, std::uint8_t ch, std::string& out);
    // Appends the glyph of `ch`, with the line-drawing set switched on or off for it.
    void append_glyph(std::uint8_t ch, std::string& out);
    void move(int row, int col, pc::const_cell_row cells, bool glyph_next, std::string& out);
    // A way for the cursor to a cell: plan_move finds the cheapest, write_move sends it.
    struct motion;
    motion plan_move(int row, int col, pc::const_cell_row cells) const;
    void write_move(const motion& way, int row, int col, pc::const_cell_row cells,
                    std::string& out) const;
    int rewrite_cost(pc::const_cell_row cells, int from, int to, int limit) const;
    void use_attribute(std::uint8_t attr, std::string& out);
    void use_background(std::uint8_t attr, std::string& out);
    void append_pen(const cell_look& to, std::string& out);
    // The attribute strings that take the pen to a look, each as the description has it and as
    // its SGR parameters, in the order they are sent.
    struct pen_part {
        const std::string* full;
        const std::string* params;
    };
    struct pen_change {
        std::array<pen_part, 8> parts{};
        std::size_t count = 0;
    };
    pen_change pen_change_to(const cell_look& to) const;
    void write_pen(const pen_change& change, std::string& out) const;
    void place_cursor(const page_view& page, std::string& out);
    bool erasable(pc::cell c) const;
    // What the terminal shows in row `row`, as far as it is known.
    pc::cell_row shown_row(int row) {
        const auto across = static_cast<std::size_t>(page_columns_);
        return pc::cell_row(shown_).subspan(static_cast<std::size_t>(row) * across, across);
    }
    pc::const_cell_row shown_row(int row) const {
        const auto across = static_cast<std::size_t>(page_columns_);
        return pc::const_cell_row(shown_).subspan(static_cast<std::size_t>(row) * across, across);
    }
    // The page's rows, and the status row where the terminal has a row to spare.
    int rows_drawn() const { return rows_ > page_rows_ ? page_rows_ + 1 : page_rows_; }
    int last_column() const { return page_columns_ - 1; }

    const terminal_description& terminal_;
    // [look set][attribute]: colour with blink, monochrome, colour with bright backgrounds.
    std::array<std::array<cell_look, 256>, 3> looks_{};
    // The colours of the adapter's palette the strings below show, and the strings that set
    // each PC colour of a look: the description's for the VGA's own colours.
    pc::colour_table colours_ = pc::vga_colour_table;
    std::array<std::string, 16> foreground_{}, background_{};
    glyph_set glyphs_{};
    // The parameters of each attribute string, when every one is a plain SGR (CSI … m), so that
    // several changes go out in one sequence.
    bool combined_ = false;
    std::string reset_params_, bold_params_, blink_params_, underline_params_, reverse_params_,
        invisible_params_;
    std::array<std::string, 16> foreground_params_{}, background_params_{};
    std::string sync_begin_, sync_end_;
    bool repeating_ = false; // the terminal is known to repeat any character

    int rows_ = page_rows;
    int columns_ = page_columns;
    // The size of the page last encoded; a page of another size is drawn afresh.
    int page_rows_ = page_rows;
    int page_columns_ = page_columns;
    bool painted_ = false; // the terminal shows shown_ in the rows marked known
    bool mono_ = false;
    bool blink_ = true;
    int looks_in_use_ = 0; // the look set of mono_ and blink_
    std::array<pc::cell, pc::max_columns * max_shown_rows> shown_{};
    std::array<bool, max_shown_rows> row_known_{};

    bool pen_known_ = false;
    cell_look pen_;
    int pen_attr_ = -1; // the attribute the pen shows, or -1

    bool cursor_known_ = false;
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    bool wrap_pending_ = false; // after the last column, before the wrap
    cursor_look cursor_ = cursor_look::unknown;

    bool uses_line_drawing_ = false; // some glyph is drawn in the line-drawing set
    bool lines_known_ = false;       // whether the line-drawing set is on is known
    bool lines_on_ = false;
};

} // namespace b800::term
