#pragma once
// The painter's tools beyond the page editor's keys: the mouse (a click moves the cursor, a
// drag with the left button draws the graphics character, the right button picks colours and
// character), blocks (marked with Shift and the arrows, Ctrl-B and Ctrl-E, or a drag with Alt
// held; copied, cut, pasted, filled, recoloured, framed), the half-block brush and box lines in
// single or double style that join where they meet.
//
//   Ctrl-B / Ctrl-E   one corner / the other corner of the block at the cursor
//   Ctrl-C Ctrl-X     copy / cut the block (cut leaves blanks in the chosen colours)
//   Ctrl-V            paste at the cursor, clipped at the page's edge
//   Ctrl-F Ctrl-R     fill the block with the graphics character / recolour it
//   Ctrl-O            frame the block in the line style of the box keys
//   Esc               unmark the block (with no block marked, Esc leaves as ever)
//   Ctrl-D            box keys in single or double lines
//   Ctrl-P            the half-block brush: Up and Down move by half a row, F8 paints
#include <cstdint>
#include <optional>
#include <string>

#include "b800/input/mouse.h"
#include "painter/block_edit.h"
#include "painter/undo_history.h"

namespace b800 {

struct editor_state;

class painter_tools {
  public:
    // Waits for a key, stored in e.ext and e.ch, or for a mouse action, returned.
    std::optional<mouse_action> read_input(editor_state& e);
    // Before acting on input: lifts the block's inversion from the page; before a key, a
    // stroke still open becomes its undo step.
    void before_action(editor_state& e, bool key);
    // After acting, before the next wait: shows the marked block inverted.
    void before_wait();
    // Acts on e.ext when it is one of the tools' keys; false for any other key.
    bool on_key(editor_state& e);
    // Acts on a mouse action. A drawn stroke is one undo step, from press to release.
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
    bool on_block_key(editor_state& e);
    bool on_brush_key(editor_state& e);
    void mark_to(int x, int y);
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
