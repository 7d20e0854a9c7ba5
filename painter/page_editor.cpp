#include "painter/page_editor.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "b800/input/keys.h"
#include "b800/input/line_editor.h"
#include "b800/input/mouse.h"
#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"
#include "b800/util/scoped_restore.h"
#include "b800/window/window.h"
#include "painter/commands.h"
#include "painter/editor_state.h"
#include "painter/help_key.h"
#include "painter/menu_bar.h"
#include "painter/page_colours.h"
#include "painter/page_size.h"
#include "painter/page_view.h"
#include "painter/picture_commands.h"
#include "painter/recovery.h"
#include "painter/row_shift.h"
#include "painter/sauce_form.h"
#include "painter/status_facts.h"

namespace b800 {

namespace {

constexpr std::uint8_t plain_attribute = 0x07; // light grey on black
enum frame_entry { top_left, top_right, bottom_left, bottom_right, horizontal, vertical };

// The Alt keys of the Q W E / A S D / Z X C block lay a box down clockwise: each writes one
// frame character and steps along the edge it belongs to.
struct box_key {
    std::uint16_t code;
    frame_entry entry;
    int dx;
    int dy;
};
constexpr std::array<box_key, 8> box_keys{{
    {keys::alt_q, top_left, 1, 0},
    {keys::alt_w, horizontal, 1, 0},
    {keys::alt_e, top_right, 0, 1},
    {keys::alt_d, vertical, 0, 1},
    {keys::alt_c, bottom_right, -1, 0},
    {keys::alt_x, horizontal, -1, 0},
    {keys::alt_z, bottom_left, 0, -1},
    {keys::alt_a, vertical, 0, -1},
}};

// The next (or previous) of the colours 0 … 15, 15 followed by 0.
std::uint8_t step_colour(std::uint8_t colour, bool next) {
    return static_cast<std::uint8_t>((colour + (next ? 1 : 15)) & 0x0F);
}

struct editor : editor_state {
    void use_selected_colours() { scr.current = selected_attribute(); }

    // The view with the marked block, and the selected graphics character in the selected
    // colours over its bottom-left cell: whether the terminal has a row for the status line
    // is the terminal's to know, so the indicator is always on the screen (never on the page).
    void draw() const {
        view_overlay overlay;
        overlay.block = tools.block();
        overlay.indicator = s_ch;
        overlay.indicator_attr = scr.current;
        draw_view(page, screen, overlay);
        gotoxy(screen.screen_col(x), screen.screen_row(y));
    }

    void put(std::uint8_t c) { page.set(x, y, {c, scr.current}); }

    void type_character() {
        if (insert) {
            shift_row_right(page, x, y);
        }
        put(static_cast<std::uint8_t>(ch));
        ++x;
    }

    void backspace() {
        if (x == 1) {
            return;
        }
        if (insert) {
            shift_row_left(page, x, y);
            --x;
            return;
        }
        --x;
        page.set(x, y, {' ', plain_attribute});
    }

    // The box key in ext writes its frame character and steps along its edge.
    void draw_box_edge() {
        for (const box_key& key : box_keys) {
            if (ext == key.code) {
                put(static_cast<std::uint8_t>(tools.box_character(*this, key.entry)));
                x += key.dx;
                y += key.dy;
            }
        }
    }

    // The menu bar's choice is the key of the command chosen, acted on as if it were pressed.
    bool act_on_chosen_key(std::uint16_t code) {
        if (code == 0) {
            return true;
        }
        ext = code;
        ch = keys::char_of(code);
        return act_on_key();
    }

    // Acts on one key; false when the key ends the editor.
    bool act_on_key() {
        const command_row* row = command_for_key(ext, ch);
        return row == nullptr || act_on(row->what);
    }

    // Does what the command of the key in ext and ch does; false when it ends the editor.
    bool act_on(command what) {
        if (tools.on_command(what, *this)) {
            return true;
        }
        switch (what) {
        case command::move_cursor:
            x += ext == keys::left ? -1 : ext == keys::right ? 1 : 0;
            y += ext == keys::up ? -1 : ext == keys::down ? 1 : 0;
            break;
        case command::go_to_first_column:
            x = 1;
            break;
        case command::go_to_last_column:
            x = page.width();
            break;
        case command::screen_up:
        case command::screen_down:
            scroll(0, what == command::screen_up ? -view_rows() : view_rows());
            break;
        case command::screen_left:
        case command::screen_right:
            scroll(what == command::screen_left ? -view_columns() : view_columns(), 0);
            break;
        case command::go_to_first_cell:
            x = 1;
            y = 1;
            break;
        case command::go_to_last_cell:
            x = page.width();
            y = page.height();
            break;
        case command::type_character:
            type_character();
            break;
        case command::erase_left:
            backspace();
            break;
        case command::switch_insert:
            insert = !insert;
            break;
        // The colour and character keys need no redraw of their own: the indicator is drawn
        // again before the next key is read.
        case command::next_foreground:
        case command::previous_foreground:
            fc = step_colour(fc, what == command::next_foreground);
            use_selected_colours();
            break;
        case command::next_background:
        case command::previous_background:
            bc = step_colour(bc, what == command::next_background);
            use_selected_colours();
            break;
        case command::next_graphic:
            s_ch = s_ch == last_graphic ? first_graphic : static_cast<std::uint8_t>(s_ch + 1);
            break;
        case command::previous_graphic:
            s_ch = s_ch == first_graphic ? last_graphic : static_cast<std::uint8_t>(s_ch - 1);
            break;
        case command::place_graphic:
            put(s_ch);
            ++x;
            break;
        case command::draw_box_edge:
            draw_box_edge();
            break;
        case command::clear_page:
            // In the colours the screen's own window clears in, as the screen's clear does.
            page.fill({' ', w[scr.active].attribute});
            break;
        case command::switch_blink:
            set_blink(what_blink() == 0 ? 1 : 0);
            break;
        case command::undo:
            undo();
            break;
        case command::redo:
            redo();
            break;
        default:
            return act_on_file(what);
        }
        return true;
    }

    // The commands that leave the page for a dialog: files, pictures, the menu bar, the help
    // and leaving. False when the editor ends. A dialog's window leaves its own attribute
    // current; typing goes on in the chosen colours (which a load has reset).
    bool act_on_file(command what) {
        const bool editing = act_on_dialog(what);
        use_selected_colours();
        return editing;
    }

    bool act_on_dialog(command what) {
        switch (what) {
        case command::load_page:
            load_page(files, page, fc, bc);
            break;
        case command::save_page:
            save_page(files, page);
            break;
        case command::save_page_as:
            save_page_as(files, page);
            break;
        case command::import_picture:
            import_picture(files, page, fc, bc);
            break;
        case command::export_picture:
            export_picture(files, page);
            break;
        case command::open_menu_bar:
            return act_on_chosen_key(run_menu_bar());
        case command::show_help:
            show_help(facts_of(*this));
            break;
        case command::leave:
            return !leave_page(files, page);
        case command::set_page_size:
            set_page_size(page, scr.current);
            break;
        case command::edit_sauce:
            if (edit_sauce(files.format)) {
                page.mark_details_changed(); // so that leaving offers to save it
            }
            break;
        case command::switch_sauce_as_needed:
            files.sauce_as_needed = !files.sauce_as_needed;
            break;
        default:
            break; // the tools' own commands, and the mouse's, which no key runs
        }
        return true;
    }
};

// Starts the toolkit's screen in the display's mode and the mouse with it. The view is drawn
// into the colour text page: where the toolkit was handed another buffer (a monochrome
// adapter, a multitasker's shadow buffer) the screen is pointed there and cleared, as the mode
// set cleared the other.
void start_screen() {
    init_qwrite();
    mouse_start();
    const far_ptr colour_page = MK_FP(pc::colour_segment, 0);
    if (scr.buffer != colour_page) {
        scr.buffer = colour_page;
        cls();
    }
}

} // namespace

int create_page(const editor_options& options) {
    editor e;
    // A file name offered for editing is replaced by what the user types, as people expect of
    // an entry field; the toolkit's other programs keep their own setting.
    const scoped_restore replace_offered(typing_replaces_offered_text, true);
    start_screen();
    std::memcpy(e.frame.data(), single_frame, e.frame.size());
    if (options.width > 0 && options.height > 0) {
        e.page = painter_page(options.width, options.height, blank_cell);
    }
    if (!options.file.empty()) {
        open_named_page(e.files, e.page, options.file);
    }
    offer_kept_page(e.files, e.page);
    e.page.take_changes();    // the page as it starts is no step of the history
    e.use_selected_colours(); // after the messages these may show, which leave their colours
    recovery_watch watch(e.files, e.page);
    const page_colours_scope vga_colours_after;

    bool editing = true;
    while (editing) {
        // After a mode set under it the editor starts its screen again in the new mode, as
        // after one of its own, and draws the view to fill it.
        if (screen_size_changed()) {
            start_screen();
            e.use_selected_colours();
        }
        watch.update();
        e.keep_cursor_in_view();
        show_page_colours(e.files.format.palette); // whatever the last command loaded
        e.draw();
        if (options.status.show) {
            options.status.show(status_line(facts_of(e)));
        }
        const auto mouse = e.tools.read_input(e);
        e.tools.before_action(e, !mouse);
        if (mouse) {
            e.tools.on_mouse(e, *mouse); // a stroke keeps its own history step
            continue;
        }
        // Whatever a key changes on the page is one step of the history, unless the key kept
        // the history itself (undo, redo).
        const editor_view before = e.view();
        const std::uint64_t revision = e.history.revision();
        editing = e.act_on_key();
        page_changes changes = e.page.take_changes();
        if (e.history.revision() == revision) {
            e.history.record(before, e.view(), std::move(changes));
        }
    }

    if (options.status.hide) {
        options.status.hide();
    }
    scr.current = plain_attribute;
    cls();
    return 0;
}

} // namespace b800
