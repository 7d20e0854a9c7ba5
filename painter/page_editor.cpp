#include "painter/page_editor.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "b800/input/keys.h"
#include "b800/input/mouse.h"
#include "b800/pc/far.h"
#include "b800/pc/text_page.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "painter/editor_state.h"
#include "painter/help_key.h"
#include "painter/menu_bar.h"
#include "painter/page_image.h"
#include "painter/picture_commands.h"
#include "painter/recovery.h"
#include "painter/row_shift.h"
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

struct editor : editor_state {
    void use_selected_colours() { scr.current = selected_attribute(); }

    // The bottom-left cell shows the selected graphics character in the selected colours.
    void show_indicator() const { printchr(1, page_rows, static_cast<char>(s_ch)); }

    void clamp_cursor() {
        x = x < 1 ? 1 : (x > page_columns ? page_columns : x);
        y = y < 1 ? 1 : (y > page_rows ? page_rows : y);
    }

    void type_character() {
        if (insert == 1) {
            shift_row_right(x, y);
        }
        printchr(x, y, ch);
        ++x;
    }

    void backspace() {
        if (x == 1) {
            return;
        }
        if (insert == 1) {
            shift_row_left(x, y);
            --x;
            return;
        }
        --x;
        scr.current = plain_attribute;
        printchr(x, y, ' ');
        use_selected_colours();
    }

    void draw_box_edge(const box_key& key) {
        printchr(x, y, tools.box_character(*this, key.entry));
        x += key.dx;
        y += key.dy;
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
        if (tools.on_key(*this)) {
            return true;
        }
        if (keys::is_printable(ch)) {
            type_character();
            return true;
        }
        for (const box_key& key : box_keys) {
            if (ext == key.code) {
                draw_box_edge(key);
                return true;
            }
        }
        switch (ext) {
        case keys::backspace:
            backspace();
            break;
        case keys::home:
            x = 1;
            break;
        case keys::end:
            x = page_columns;
            break;
        case keys::left:
            --x;
            break;
        case keys::right:
            ++x;
            break;
        case keys::up:
            --y;
            break;
        case keys::down:
            ++y;
            break;
        case keys::ins:
            insert = 1 - insert;
            break;
        // The colour and character keys need no redraw of their own: the indicator is drawn
        // again before the next key is read.
        case keys::f5:
            fc = static_cast<std::uint8_t>((fc + 1) & 0x0F);
            use_selected_colours();
            break;
        case keys::shift_f5:
            fc = static_cast<std::uint8_t>((fc + 15) & 0x0F);
            use_selected_colours();
            break;
        case keys::f6:
            bc = static_cast<std::uint8_t>((bc + 1) & 0x0F);
            use_selected_colours();
            break;
        case keys::shift_f6:
            bc = static_cast<std::uint8_t>((bc + 15) & 0x0F);
            use_selected_colours();
            break;
        case keys::f7:
            s_ch = s_ch == last_graphic ? first_graphic : static_cast<std::uint8_t>(s_ch + 1);
            break;
        case keys::shift_f7:
            s_ch = s_ch == first_graphic ? last_graphic : static_cast<std::uint8_t>(s_ch - 1);
            break;
        case keys::f8:
            printchr(x, y, static_cast<char>(s_ch));
            ++x;
            break;
        case keys::f9:
            cls();
            break;
        case keys::f2:
            load_page(files, fc, bc);
            break;
        case keys::f3:
            save_page(files);
            break;
        case keys::f4:
            save_page_as(files);
            break;
        case keys::f1:
            show_help(facts_of(*this));
            break;
        case keys::alt_b:
            set_blink(what_blink() == 0 ? 1 : 0);
            break;
        case keys::shift_f2:
            import_picture(files, fc, bc);
            break;
        case keys::shift_f3:
            export_picture(files);
            break;
        case keys::f10:
            return act_on_chosen_key(run_menu_bar());
        case keys::ctrl_z:
            undo();
            break;
        case keys::ctrl_y:
            redo();
            break;
        case keys::esc:
            return !leave_page(files);
        default:
            break;
        }
        return true;
    }
};

} // namespace

int create_page(const editor_options& options) {
    editor e;
    init_qwrite();
    mouse_start();
    // Typing, the row shifts and the screen files all work on the colour text page. Where the
    // toolkit was handed another buffer (a monochrome adapter, a multitasker's shadow buffer)
    // the page is pointed there and cleared, as the mode set cleared the other.
    const far_ptr page = MK_FP(pc::colour_segment, 0);
    if (scr.buffer != page) {
        scr.buffer = page;
        cls();
    }
    std::memcpy(e.frame.data(), single_frame, e.frame.size());
    e.use_selected_colours();
    e.files.stored = read_page();
    if (!options.file.empty()) {
        open_named_page(e.files, options.file);
    }
    offer_kept_page(e.files);
    recovery_watch watch(e.files);

    bool editing = true;
    while (editing) {
        watch.update();
        e.show_indicator();
        e.clamp_cursor();
        gotoxy(e.x, e.y);
        if (options.status.show) {
            options.status.show(status_line(facts_of(e)));
        }
        e.tools.before_wait();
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
        if (e.history.revision() == revision) {
            e.history.record(before, e.view());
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
