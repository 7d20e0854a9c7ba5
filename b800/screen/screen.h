#pragma once
// The screen state, the window table and the colour sets, with every routine that draws into
// the cell buffer, places the cursor, clears and scrolls, and composes output off-screen.
#include <cstdint>

#include "b800/pc/far.h"

namespace b800 {

struct screen_structure {
    far_ptr buffer = nullptr; // cell array that all direct output goes to
    std::int16_t rows = 0;
    std::int16_t columns = 0; // cells per row: the stride of `buffer`
    std::int16_t top = 0;     // active region, absolute 1-based, inclusive
    std::int16_t bottom = 0;
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::int16_t mode = 0;      // BIOS video mode
    std::int16_t page = 0;      // display page for the cursor services
    std::int16_t snow = 0;      // 1: copies into the buffer blank the display during retrace
    std::uint8_t current = 0;   // attribute of everything written
    std::uint8_t inverse = 0;   // preset for highlighted items
    std::uint8_t normal = 0;    // preset for ordinary items
    std::int16_t bold_caps = 0; // 1: capitals A-Z are written with current | 08h
    std::int16_t active = 0;    // handle of the active window
    std::int16_t ptr = 0;       // index in list of the top window
    std::int16_t list[16] = {}; // stacking order list[0..ptr], then the free handles
    std::int16_t update = 0;    // 1: cursor routines program the hardware cursor
};

struct window_structure {
    std::int16_t frame = 0; // 1: a frame one cell wide around the interior
    std::int16_t x = 0;     // recorded cursor, relative to the interior
    std::int16_t y = 0;
    std::uint8_t attribute = 0; // fill attribute of cleared and scrolled cells
    std::int16_t start = 0;     // cursor shape
    std::int16_t end = 0;
    std::int16_t top = 0; // interior, absolute 1-based
    std::int16_t bottom = 0;
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::uint8_t* buffer = nullptr; // save buffer while covered: outer rectangle's cells
};

struct window_color {
    std::uint8_t c_title = 0;
    std::uint8_t c_border = 0;
    std::uint8_t c_normal_text = 0;
    std::uint8_t c_highlighted = 0;
};

struct menu_color {
    std::uint8_t c_border = 0;
    std::uint8_t c_normal_text = 0;
    std::uint8_t c_first_letter = 0;
    std::uint8_t c_selection_bar = 0;
    std::uint8_t c_disabled = 0;
};

// C linkage: a C program's scr, w, color and mn (<b800/c.h>) are these very objects.
extern "C" {
extern screen_structure scr;
extern window_structure w[16];
extern window_color color;
extern menu_color mn;
}

// Start-up. set_screen_attr sets the mode the display is in again (the table's text mode for
// the modes 0 … 7, keeping the rows a font load gave them; a VESA text mode as it is) and
// takes the rows (0040:0084 on EGA-class adapters, else 25) and the columns (0040:004A, at
// least 80) from the BIOS; window 0 is the whole screen.
void init_qwrite();
void set_screen_attr();
void test_dv();
int test_ega();
void init_window();
void update_margins();
// The display shows another number of rows or columns than the screen state holds: a mode set
// since init_qwrite, the program's own or the terminal backend's (which, under B800_MODE=auto,
// sets the mode a resized terminal holds and queues key code 0 so that the program's key wait
// ends). The program starts its screen again with init_qwrite, as after a mode set of its own.
bool screen_size_changed();

// Direct video output
void dma_print(int* x, int* y, const char* string);
void print(int x, int y, const char* string);
void printchr(int x, int y, char ch);
void print_here(const char* string);
void printchr_here(char ch);
void dma_read(int x, int y, char* string, int length);
void move_scr_mem(const std::uint8_t* string, std::uint8_t* video, int number);
void hilight(int x, int y, int length, std::uint8_t hiattr);

// Cursor and screen control
void ceol(int x, int y);
void cls();
void gotoxy(int x, int y);
void scroll_up(int lines);
void scroll_down(int lines);
void set_mode(int mode);
void what_mode(int* mode, int* page);
void wherexy(int* x, int* y);
void readxy(char* ch, char* attr);
void what_cursor(int* start, int* end);
void read_color(int* fore, int* back);
void what_color(std::uint8_t attr, int* fore, int* back);
void cursor(int size);
void display_cursor();
void set_cursor(int start, int end);
// Attribute bit 7: with 1 it makes a cell blink (as every mode set leaves it), with 0 it
// selects the bright backgrounds 8 … 15 instead. what_blink tells which is on.
void set_blink(int on);
int what_blink();

// Off-screen output
void alt_screen(int action);

} // namespace b800
