#pragma once
// The painter's tools beyond typing: the mouse (a click moves the cursor, a drag with the
// left button draws the graphics character, the right button picks colours and character),
// blocks (marked with Shift and the arrows, by two corners, or by a drag with Alt held; copied,
// cut, pasted, filled, recoloured, framed), the half-block brush and box lines in single or
// double style that join where they meet. The keys that run them are in the command table
// (painter/commands.h).
#include <cstdint>
#include <optional>
#include <string>

#include "b800/input/mouse.h"
#include "painter/block_edit.h"
#include "painter/commands.h"
#include "painter/undo_history.h"

namespace b800 {

struct editor_state;

class painter_tools {
  public:
    // Waits for a key, stored in e.ext and e.ch, or for a mouse action, returned.
    std::optional<mouse_action> read_input(editor_state& e);
    // Before acting on input: before a key, a stroke still open becomes its undo step.
    void before_action(editor_state& e, bool key);
    // Acts on the command of the key in e.ext when it is the tools' to act on; false when the
    // editor acts on it as ever. The tools act on their own commands (the block's corners;
    // copy, cut, paste, fill, recolour and frame, each in scr.current and nothing without a
    // block; double lines; the brush), on an arrow with Shift held (it marks a block from the
    // cursor on) or, with the brush on, on Up and Down (by half a row) and F8 (it paints the
    // half at the cursor), and on Esc while a block is marked (it unmarks the block).
    bool on_command(command what, editor_state& e);
    // Acts on a mouse action. A drawn stroke is one undo step, from press to release. The
    // wheel with Shift held scrolls the page.
    void on_mouse(editor_state& e, const mouse_action& a);

    // What an Alt box key writes at the cursor: frame entry `entry` (the toolkit's frame
    // order) in the chosen line style, joined with a line already in the cell.
    char box_character(const editor_state& e, int entry) const;

    // The tools' state for the status line, five cells: the brush and its half (▀ or ▄), the
    // double-line mark (═) and "BLK" while a block is marked.
    std::string modes() const;

    bool double_lines() const { return double_lines_; }
    bool brush() const { return brush_; }
    bool lower_half() const { return lower_; }
    const std::optional<block_rect>& block() const { return block_; }
    const block_clipboard& clipboard() const { return clipboard_; }

  private:
    struct cell_point {
        int x, y;
    };
    bool mark_by_arrow(editor_state& e);
    bool move_brush(editor_state& e);
    bool unmark();
    void mark_corner(const editor_state& e);
    void mark_other_corner(const editor_state& e);
    void paste_block(editor_state& e);
    template <typename F> bool with_block(F act);
    void mark_to(const editor_state& e, int x, int y);
    static int page_half_row(const editor_state& e, const mouse_action& a);
    void brush_at(editor_state& e, int x, int half_row);
    void draw_along(editor_state& e, const mouse_action& a);
    void finish_stroke(editor_state& e);

    bool double_lines_ = false;
    bool brush_ = false;
    bool lower_ = false; // the brush's half of the cursor's cell
    std::uint8_t shift_flags_ = 0;
    std::optional<block_rect> block_;
    std::optional<cell_point> anchor_; // the corner a block is marked from
    bool shift_marking_ = false;       // the anchor is Shift and the arrows'
    block_clipboard clipboard_;
    // A press of the left button: where it was, and the page before it if it drew.
    std::optional<cell_point> pressed_at_;
    cell_point last_{1, 1}; // the stroke's last cell (in half rows for the brush)
    bool alt_drag_ = false;
    std::optional<editor_view> stroke_before_;
};

} // namespace b800
