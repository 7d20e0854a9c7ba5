/*
 * Turns keys and mouse actions into marked blocks, block commands and freehand drawing. read_input
 * yields either a mouse action or a key left in the editor state; before_action closes an open
 * stroke ahead of a key, and on_command or on_mouse then does the work. Marking shares anchor_ and
 * block_; drawing shares pressed_at_, last_ and stroke_before_, so that a press, its drags and the
 * release become one step of history. Brush positions count half rows from 0, two to a text row,
 * while cell positions count from 1.
 */
#include "painter/painter_tools.h"

#include <algorithm>
#include <cstdlib>

#include "b800/input/keys.h"
#include "b800/pc/bios.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "painter/editor_state.h"

namespace b800 {

namespace {

constexpr std::uint8_t shift_bits = 0x03; // either Shift key
constexpr std::uint8_t alt_bit = 0x08;

// Asks the BIOS keyboard service, function 02h, for the shift flags, which come back in AL.
std::uint8_t shift_state() {
    registers r;
    r.set_ah(0x02);
    int16(r);
    return r.al();
}

// The cells of the straight line from (x0, y0) to (x1, y1) after the first, in order.
template <typename F> void line_after_start(int x0, int y0, int x1, int y1, F visit) {
    // Bresenham's line in whole numbers, with dy kept negative so that one error term serves both
    // axes. From (0, 0) to (3, 1) the error starts at 2 and the cells visited are (1, 0), (2, 1)
    // and (3, 1). When both ends are the same, nothing is visited.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
        visit(x0, y0);
    }
}

// Virtual pixels per half row: the driver's rows are 8 high.
constexpr int half_row_pixels = 4;
// Rows the page scrolls by for one step of the wheel.
constexpr int wheel_rows = 3;

} // namespace

std::optional<mouse_action> painter_tools::read_input(editor_state& e) {
    // Cleared first, so that after a mouse action no earlier key is left in the state.
    e.ext = 0;
    e.ch = 0;
    std::optional<mouse_action> action;
    const std::uint16_t key = read_key_or_mouse([&action](const mouse_action& a) {
        action = a;
        return mouse_keys::changed;
    });
    if (action) {
        return action;
    }
    e.ext = key;
    e.ch = static_cast<char>(key & 0xFF);
    // Taken right after the key, for mark_by_arrow. A mouse action brings its own flags and leaves
    // these alone.
    shift_flags_ = shift_state();
    return std::nullopt;
}

void painter_tools::before_action(editor_state& e, bool key) {
    if (key) {
        // The stroke is recorded before the key acts, so the two stay separate steps of history.
        // Forgetting the press makes further drags of a button still held do nothing until the
        // next press.
        finish_stroke(e);
        pressed_at_.reset();
    }
}

void painter_tools::mark_to(const editor_state& e, int x, int y) {
    // Needs an anchor: each caller sets one or checks for it first.
    block_ = block_between(e.page, anchor_->x, anchor_->y, x, y);
}

// A block command: acts only while a block is marked, and is the tools' either way.
template <typename F> bool painter_tools::with_block(F act) {
    if (block_) {
        act();
    }
    return true;
}

bool painter_tools::on_command(command what, editor_state& e) {
    switch (what) {
    case command::move_cursor:
        // The marking has to be tried first: even when it returns false, it ends a Shift marking
        // once Shift is up. The brush then takes only the moves that marking left.
        return mark_by_arrow(e) || (brush_ && move_brush(e));
    case command::place_graphic:
        if (brush_) {
            // Row 3 with the lower half chosen is half row 5; brush_at turns 5 back into row 3,
            // lower half.
            brush_at(e, e.x, (e.y - 1) * 2 + (lower_ ? 1 : 0));
        }
        // Without the brush the command is not taken here.
        return brush_;
    case command::leave:
        // False when no block is marked, so the command counts as taken only if it removed a
        // marking.
        return unmark();
    case command::mark_corner:
        mark_corner(e);
        return true;
    case command::mark_other_corner:
        mark_other_corner(e);
        return true;
    case command::copy_block:
        return with_block([&] { clipboard_ = copy_block(e.page, *block_); });
    case command::cut_block:
        return with_block([&] { clipboard_ = cut_block(e.page, *block_, scr.current); });
    case command::paste_block:
        paste_block(e);
        return true;
    case command::fill_block:
        return with_block([&] { fill_block(e.page, *block_, e.s_ch, scr.current); });
    case command::recolour_block:
        return with_block([&] { recolour_block(e.page, *block_, scr.current); });
    case command::frame_block:
        return with_block([&] {
            frame_block(e.page, *block_,
                        double_lines_ ? line_style::double_line : line_style::single, scr.current);
        });
    case command::switch_double_lines:
        double_lines_ = !double_lines_;
        return true;
    case command::switch_brush:
        brush_ = !brush_;
        lower_ = false;
        return true;
    default:
        return false;
    }
}

bool painter_tools::mark_by_arrow(editor_state& e) {
    if ((shift_flags_ & shift_bits) == 0) {
        if (shift_marking_) {
            anchor_.reset(); // the Shift marking has ended; the block stays marked
            shift_marking_ = false;
        }
        return false;
    }
    int dx = 0;
    int dy = 0;
    switch (e.ext) {
    case keys::left:
        dx = -1;
        break;
    case keys::right:
        dx = 1;
        break;
    case keys::up:
        dy = -1;
        break;
    case keys::down:
        dy = 1;
        break;
    default:
        // Another key with Shift held keeps shift_marking_, so the next Shift-arrow goes on from
        // the same anchor.
        return false;
    }
    // The anchor is the cell the cursor is on before the first step, so that cell belongs to the
    // block.
    if (!shift_marking_) {
        anchor_ = cell_point{e.x, e.y};
        shift_marking_ = true;
    }
    // At the page's edge the cursor stays where it is, but the arrow still counts as taken.
    e.x = std::clamp(e.x + dx, 1, e.page.width());
    e.y = std::clamp(e.y + dy, 1, e.page.height());
    mark_to(e, e.x, e.y);
    return true;
}

// Up and down go by half a cell: from the lower half of row 5, up leads to its upper half and then
// to the lower half of row 4. At the top and the bottom of the page the key is taken without
// effect. Other keys are left to the caller.
bool painter_tools::move_brush(editor_state& e) {
    switch (e.ext) {
    case keys::up:
        if (lower_) {
            lower_ = false;
        } else if (e.y > 1) {
            --e.y;
            lower_ = true;
        }
        return true;
    case keys::down:
        if (!lower_) {
            lower_ = true;
        } else if (e.y < e.page.height()) {
            ++e.y;
            lower_ = false;
        }
        return true;
    default:
        return false;
    }
}

bool painter_tools::unmark() {
    if (!block_) {
        return false;
    }
    block_.reset();
    anchor_.reset();
    shift_marking_ = false;
    return true;
}

void painter_tools::mark_corner(const editor_state& e) {
    anchor_ = cell_point{e.x, e.y};
    shift_marking_ = false;
    mark_to(e, e.x, e.y);
}

void painter_tools::mark_other_corner(const editor_state& e) {
    // With no anchor yet, the cursor's cell becomes both corners, a block of one cell.
    if (!anchor_) {
        anchor_ = cell_point{e.x, e.y};
    }
    mark_to(e, e.x, e.y);
}

void painter_tools::paste_block(editor_state& e) {
    if (!clipboard_.empty()) {
        // The b800:: is needed because the member of the same name hides the free function. What
        // was pasted becomes the marked block, anchored at its top left, so mark_other_corner can
        // stretch it from there.
        block_ = b800::paste_block(e.page, clipboard_, e.x, e.y);
        anchor_ = cell_point{block_->left, block_->top};
        shift_marking_ = false;
    }
}

void painter_tools::brush_at(editor_state& e, int x, int half_row) {
    // `half_row` must lie on the page, 0 to twice its height less 1; even is the upper half, odd
    // the lower.
    const int y = half_row / 2 + 1;
    e.page.set(x, y, with_half(e.page.at(x, y), half_row % 2 == 1, e.fc));
}

// The page's half row (0-based) under the mouse: the screen's half row, within the view.
int painter_tools::page_half_row(const editor_state& e, const mouse_action& a) {
    // With the view's top at row 11, a mouse y of 100 is half row 25 on screen and 45 on the page:
    // row 23, lower half. Clamping to the view and then to the page lets a drag past an edge go on
    // along that edge.
    const int on_screen = std::clamp(a.y / half_row_pixels, 0, view_rows() * 2 - 1);
    return std::clamp((e.screen.top - 1) * 2 + on_screen, 0, e.page.height() * 2 - 1);
}

void painter_tools::draw_along(editor_state& e, const mouse_action& a) {
    const int half_row = page_half_row(e, a);
    const int col = std::clamp(e.page_x(std::clamp(a.col, 1, view_columns())), 1, e.page.width());
    const int row = half_row / 2 + 1;
    // `to` and last_ must be in the same unit: half rows for the brush, rows otherwise.
    const cell_point to = brush_ ? cell_point{col, half_row} : cell_point{col, row};
    const cell_value drawn{e.s_ch, scr.current};
    // Without the brush a stroke starts at the first drag, so a mere click moves the cursor and
    // paints nothing. The pressed cell is set here because the line below leaves out its start.
    // The brush has done both at the press.
    if (!stroke_before_) {
        stroke_before_ = e.view();
        e.page.set(last_.x, last_.y, drawn);
    }
    line_after_start(last_.x, last_.y, to.x, to.y, [&](int x, int y) {
        if (brush_) {
            brush_at(e, x, y);
        } else {
            e.page.set(x, y, drawn);
        }
    });
    // The next drag joins on here, so a fast mouse leaves no gaps.
    last_ = to;
    e.x = col;
    e.y = row;
    lower_ = brush_ && half_row % 2 == 1;
}

void painter_tools::finish_stroke(editor_state& e) {
    if (stroke_before_) {
        // One step holds all that changed since the stroke began. Without a stroke nothing is
        // recorded, which lets a press, a release and a key all call this freely.
        e.history.record(*stroke_before_, e.view(), e.page.take_changes());
        stroke_before_.reset();
    }
}

void painter_tools::on_mouse(editor_state& e, const mouse_action& a) {
    const int x = e.page_x(a.col);
    const int y = e.page_y(a.row);
    const bool on_page = a.col >= 1 && a.col <= view_columns() && a.row >= 1 &&
                         a.row <= view_rows() && e.page.contains(x, y);
    switch (a.what) {
    case mouse_action::kind::press:
        if (!on_page) {
            return;
        }
        if (a.button == 1) {
            // The eyedropper: the cell's colours, and its character where F8 can place it.
            const cell_value c = e.page.at(x, y);
            // An attribute of 0x1E gives foreground 14 and background 1; bit 7 stays in the
            // background, so that runs to 15.
            e.fc = c.attr & 0x0F;
            e.bc = c.attr >> 4;
            if (c.ch >= first_graphic && c.ch <= last_graphic) {
                e.s_ch = c.ch;
            }
            scr.current = e.selected_attribute();
            return;
        }
        if (a.button != 0) {
            return;
        }
        // Closes a stroke that is still open when no release came before this press.
        finish_stroke(e);
        e.x = x;
        e.y = y;
        pressed_at_ = cell_point{x, y};
        // Settled at the press: letting go of Alt during the drag does not turn marking into
        // drawing.
        alt_drag_ = (a.shift_flags & alt_bit) != 0;
        if (alt_drag_) {
            anchor_ = *pressed_at_;
            shift_marking_ = false;
            mark_to(e, x, y);
            return;
        }
        if (brush_) {
            // The brush paints where it is pressed: a click sets one half.
            const int half_row = page_half_row(e, a);
            // Must be taken before the brush paints, or the step would start from a page already
            // changed.
            stroke_before_ = e.view();
            brush_at(e, x, half_row);
            last_ = cell_point{x, half_row};
            lower_ = half_row % 2 == 1;
        } else {
            last_ = *pressed_at_;
        }
        return;
    case mouse_action::kind::drag:
        // A press off the page sets no pressed_at_, so a drag that began there does nothing.
        if (!pressed_at_ || (a.buttons & 1) == 0) {
            return;
        }
        if (alt_drag_) {
            e.x = std::clamp(e.page_x(std::clamp(a.col, 1, view_columns())), 1, e.page.width());
            e.y = std::clamp(e.page_y(std::clamp(a.row, 1, view_rows())), 1, e.page.height());
            mark_to(e, e.x, e.y);
            return;
        }
        draw_along(e, a);
        return;
    case mouse_action::kind::release:
        // Letting go of another button does not end the stroke.
        if (a.button != 0) {
            return;
        }
        finish_stroke(e);
        pressed_at_.reset();
        alt_drag_ = false;
        return;
    case mouse_action::kind::wheel:
        // With Shift the wheel scrolls the page; without, it steps through the graphics
        // characters as F7 and Shift-F7 do.
        if ((a.shift_flags & shift_bits) != 0) {
            e.scroll(0, a.wheel * wheel_rows);
        } else if (a.wheel > 0) {
            // Wraps from the last graphics character to the first, and below from the first to the
            // last.
            e.s_ch = e.s_ch == last_graphic ? first_graphic : static_cast<std::uint8_t>(e.s_ch + 1);
        } else {
            e.s_ch = e.s_ch == first_graphic ? last_graphic : static_cast<std::uint8_t>(e.s_ch - 1);
        }
        return;
    }
}

char painter_tools::box_character(const editor_state& e, int entry) const {
    const char drawn = double_lines_ ? frame_of(line_style::double_line)[entry] : e.frame[entry];
    // Only works out the character, joining the new line piece with what the cursor's cell holds;
    // the page is not changed here.
    return static_cast<char>(joined(e.page.at(e.x, e.y).ch, static_cast<std::uint8_t>(drawn)));
}

std::string painter_tools::modes() const {
    // Five fixed places: the brush's half, the double line, and three for BLK. A mode that is off
    // leaves its blanks, so the others do not shift.
    std::string m(5, ' ');
    if (brush_) {
        m[0] = static_cast<char>(lower_ ? lower_half_block : upper_half_block);
    }
    if (double_lines_) {
        m[1] = double_frame[4]; // the double line's horizontal
    }
    if (block_) {
        m.replace(2, 3, "BLK");
    }
    return m;
}

} // namespace b800
