/*
 * Demonstrates direct screen output and the cursor shapes, each in a window of its own. The output
 * page is redrawn in full on each pass of its loop, between alt_screen(1) and alt_screen(0), so
 * that it appears at once. Space or B starts another pass, and B flips the blink switch first,
 * which lets the new page describe the new state. Both demonstrations end on Esc, from the key or
 * from a mouse press outside the window.
 */
#include <cstdio>

#include "b800/input/keys.h"
#include "b800/screen/screen.h"
#include "b800/window/window.h"
#include "tour/tour.h"

namespace b800::tour {

namespace {

// Every foreground on every background, one cell each: backgrounds 0 … 7 on the left, 8 … 15
// (attribute bit 7: blinking or bright, as the switch stands) on the right.
void colour_table(int x, int y) {
    // The background is the high half of the attribute. Background 9 with foreground 14 gives
    // 0x9E, and for a table at 2, 8 it lands at column 2 + 17 + 14 = 33, row 9. The step of 17
    // leaves one column free between the halves.
    for (int back = 0; back < 16; ++back) {
        for (int fore = 0; fore < 16; ++fore) {
            scr.current = static_cast<std::uint8_t>(back << 4 | fore);
            printchr(x + (back / 8) * 17 + fore, y + back % 8, 'A');
        }
    }
}

void draw_page(int redraws) {
    cls();
    scr.current = 0x70;
    print(2, 1,
          "print writes straight into the cells of the window; a text longer "
          "than the row wraps at the window's right margin onto the next one.");
    print(2, 4, "hilight recolours cells and keeps their characters.");
    hilight(2, 4, 7, 0x1E);
    // Switched on for one line only; left on, it would affect the texts printed after it.
    scr.bold_caps = 1;
    scr.current = 0x78;
    print(2, 5, "With Bold Caps On, Capital Letters Come Out Bright.");
    scr.bold_caps = 0;
    scr.current = 0x70;
    print(2, 7, "Sixteen foregrounds on sixteen backgrounds:");
    colour_table(2, 8);
    print(2, 16,
          what_blink() == 1 ? "Backgrounds 8-15 blink (bit 7); B makes them bright."
                            : "Backgrounds 8-15 are bright (bit 7); B makes them blink.");
    print(36, 8, "Code page 437 graphics:");
    // Two rows of 32 cover the codes 0xB0 to 0xCF and 0xD0 to 0xEF.
    for (int i = 0; i < 32; ++i) {
        printchr(36 + i, 9, static_cast<char>(0xB0 + i));
        printchr(36 + i, 10, static_cast<char>(0xD0 + i));
    }
    char line[60];
    std::snprintf(line, sizeof line, "Drawn off-screen %d time%s,", redraws,
                  redraws == 1 ? "" : "s");
    print(36, 12, line);
    print(36, 13, "shown at once each time.");
    print(36, 15, "Space: draw again; Esc ends.");
}

} // namespace

int screen_output_demo() {
    const int handle = win_make(5, 4, 70, 16, single_frame, " Screen output ", 0x7F, 0x70);
    cursor(0);
    int redraws = 0;
    for (;;) {
        ++redraws;
        alt_screen(1);
        draw_page(redraws);
        alt_screen(0);
        std::uint16_t key = read_demo_key(handle);
        // The low byte holds the character. The mask 0xDF clears the bit that tells 'b' (0x62)
        // from 'B' (0x42), so both cases match. Other keys are dropped without a redraw.
        while (key != keys::esc && (key & 0xFF) != ' ' && (key & 0xDF) != 'B') {
            key = read_demo_key(handle);
        }
        if (key == keys::esc) {
            break;
        }
        if ((key & 0xDF) == 'B') {
            set_blink(what_blink() == 1 ? 0 : 1);
        }
    }
    set_blink(1); // the rest of the tour as every program starts
    win_delete(handle);
    return 0;
}

int cursor_demo() {
    const int handle = win_make(20, 8, 40, 6, single_frame, " Cursor shapes ", 0x3F, 0x30);
    print(2, 2, "0 hides the cursor, 1 underlines,");
    print(2, 3, "2 makes it a block; Esc ends.");
    print(2, 5, "The cursor:");
    scr.update = 1;
    // Two columns past the end of the label, which fills columns 2 to 12.
    gotoxy(14, 5);
    cursor(1);
    for (;;) {
        const std::uint16_t key = read_demo_key(handle);
        const char ch = static_cast<char>(key & 0xFF);
        if (key == keys::esc) {
            break;
        }
        // The digit's distance from '0' is the shape number, so '2' calls cursor(2).
        if (ch >= '0' && ch <= '2') {
            cursor(ch - '0');
        }
    }
    win_delete(handle);
    return 0;
}

} // namespace b800::tour
